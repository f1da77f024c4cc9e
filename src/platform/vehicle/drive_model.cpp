// The drive model's rules, in plain numbers so that every truck of the table follows the same ones.
#include "platform/vehicle/drive_model.hpp"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

constexpr float kStill = 0.5f;  // m/s: slower than this, a truck counts as standing
constexpr float kAirDensity = 1.2f;
constexpr float kGravity = 9.81f;
constexpr float kKmh = 3.6f;

float tractiveForce(const DriveTuning& d, float speed) {
  if (speed * kKmh >= d.topSpeedKmh) return 0.0f;
  // Full force until the power limit takes over: with 20 kN and 200 kW that is at 10 m/s, and at
  // 20 m/s 10 kN remain. The floor of 1 m/s keeps the division finite at rest and positive when
  // rolling backwards.
  return std::min(d.engineForce, d.enginePower / std::max(speed, 1.0f));
}

}  // namespace

WheelOrders driveOrders(const VehicleTuning& t, const DriveCommand& c, float forwardSpeed, float steerAngle,
                        float seconds) {
  WheelOrders out;
  // The order of the cases matters: rolling forward, brake beats throttle; once nearly still,
  // throttle beats brake.
  if (c.brake > 0.0f && forwardSpeed > kStill) {
    out.brakeForce = c.brake * t.drive.brakeForce;
  } else if (c.throttle > 0.0f) {
    if (forwardSpeed < -kStill) {
      out.brakeForce = c.throttle * t.drive.brakeForce;
    } else {
      out.engineForce = c.throttle * tractiveForce(t.drive, forwardSpeed);
    }
  } else if (c.brake > 0.0f) {
    // At the reverse limit the truck gets neither drive nor brake and coasts.
    if (-forwardSpeed * kKmh < t.drive.reverseTopSpeedKmh) out.engineForce = -c.brake * t.drive.reverseForce;
  } else if (std::abs(forwardSpeed) < kStill) {
    out.brakeForce = t.drive.brakeForce;
  }

  const float fade = std::clamp(std::abs(forwardSpeed) * kKmh / t.steering.fadeSpeedKmh, 0.0f, 1.0f);
  // With maxAngle 0.6 and angleAtSpeed 0.4, half the fade speed leaves 0.6 * (1 - 0.6 * 0.5) =
  // 0.42 rad.
  const float limit = t.steering.maxAngle * (1.0f - (1.0f - t.steering.angleAtSpeed) * fade);
  const float wanted = std::clamp(c.steer, -1.0f, 1.0f) * limit;
  const float turn = t.steering.rate * seconds;
  out.steerAngle = std::clamp(wanted, steerAngle - turn, steerAngle + turn);
  return out;
}

bool inReverse(float forwardSpeed, const DriveCommand& c) {
  if (forwardSpeed < -kStill) return true;
  // Mirrors the reverse case of driveOrders, so both must change together.
  return c.brake > 0.0f && c.throttle <= 0.0f && forwardSpeed <= kStill;
}

float resistanceForce(const VehicleTuning& t, float speed, bool onGround) {
  const float v = std::abs(speed);
  const float drag = 0.5f * kAirDensity * t.drive.dragArea * v * v;
  const float rolling = onGround && v > kStill ? t.drive.rollingResistance * t.mass * kGravity : 0.0f;
  return drag + rolling;
}

}  // namespace lh
