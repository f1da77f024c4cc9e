// Keys ramp the controls in and out over fractions of a second, with less steering travel at speed;
// the sticks' and triggers' axes reach the truck as they are.
#include "platform/vehicle/key_ramp.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/trigonometric.hpp>

#include "support/drive_scene.hpp"

namespace lh {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Seconds of steps until `control` of the ramped command stops moving; the last step may be a
// rounding crumb, so tables allow one and a half steps.
float secondsUntilSettled(const KeyRamp& ramp, DriveCommand held, DriveCommand& now, float kmh,
                          float DriveCommand::*control) {
  for (int step = 1; step <= 600; ++step) {
    const DriveCommand next = ramp.step(held, now, kmh, kStep);
    const bool settled = next.*control == now.*control;
    now = next;
    if (settled) return static_cast<float>(step - 1) * kStep;
  }
  return -1.0f;
}

struct SteerCase {
  float kmh;
  float travel;         // share of full lock a held key reaches
  float inSeconds;      // centre to that travel
  float returnSeconds;  // back to centre once let go
};

class SteerRampTest : public ::testing::TestWithParam<SteerCase> {};

TEST_P(SteerRampTest, HeldKeySteersInThenReturnsToCentre) {
  const SteerCase& c = GetParam();
  const KeyRamp ramp;
  EXPECT_NEAR(ramp.steerTravel(c.kmh), c.travel, 1e-4f);
  DriveCommand now;
  DriveCommand held;
  held.steer = 1.0f;
  EXPECT_NEAR(secondsUntilSettled(ramp, held, now, c.kmh, &DriveCommand::steer), c.inSeconds, 1.5f * kStep);
  EXPECT_NEAR(now.steer, c.travel, 1e-4f);
  EXPECT_NEAR(secondsUntilSettled(ramp, {}, now, c.kmh, &DriveCommand::steer), c.returnSeconds, 1.5f * kStep);
  EXPECT_EQ(now.steer, 0.0f);
  // The left key mirrors the right one.
  held.steer = -1.0f;
  EXPECT_NEAR(secondsUntilSettled(ramp, held, now, c.kmh, &DriveCommand::steer), c.inSeconds, 1.5f * kStep);
  EXPECT_NEAR(now.steer, -c.travel, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, SteerRampTest,
    ::testing::Values(SteerCase{0.0f, 1.0f, 0.3f, 0.2f}, SteerCase{20.0f, 0.5f, 0.3f, 0.1f},
                      SteerCase{40.0f, 1.0f / 3.0f, 0.3f, 0.067f},
                      SteerCase{-40.0f, 1.0f / 3.0f, 0.3f, 0.067f}, SteerCase{60.0f, 0.25f, 0.3f, 0.05f},
                      SteerCase{80.0f, 0.2f, 0.3f, 0.04f}, SteerCase{120.0f, 0.2f, 0.3f, 0.04f}));

TEST(KeyRampTest, ATapSteersALittleAndTheOtherKeyCrossesCentreAtTheReturnRate) {
  const KeyRamp ramp;
  DriveCommand now;
  DriveCommand right;
  right.steer = 1.0f;
  for (int i = 0; i < 6; ++i) now = ramp.step(right, now, 0.0f, kStep);
  EXPECT_NEAR(now.steer, 1.0f / 3.0f, 1e-4f) << "a tenth of a second is a third of the lock";

  for (int i = 0; i < 30; ++i) now = ramp.step(right, now, 0.0f, kStep);
  DriveCommand left;
  left.steer = -1.0f;
  EXPECT_NEAR(secondsUntilSettled(ramp, left, now, 0.0f, &DriveCommand::steer), 0.5f, 2 * kStep)
      << "full right to full left: back to centre in 0.2 s, then out in 0.3 s";
  EXPECT_NEAR(now.steer, -1.0f, 1e-4f);

  // Speeding up with the key held narrows the travel at once, at the return rate.
  now = ramp.step(left, now, 20.0f, 0.1f);
  EXPECT_NEAR(now.steer, -0.5f, 1e-4f);
}

struct PedalCase {
  const char* name;
  float DriveCommand::*control;
  float inSeconds;
  float releaseSeconds;
};

class PedalRampTest : public ::testing::TestWithParam<PedalCase> {};

TEST_P(PedalRampTest, PressesInAndLetsGo) {
  const PedalCase& c = GetParam();
  const KeyRamp ramp;
  DriveCommand held;
  held.*c.control = 1.0f;
  DriveCommand now;
  EXPECT_NEAR(secondsUntilSettled(ramp, held, now, 30.0f, c.control), c.inSeconds, 1.5f * kStep);
  EXPECT_EQ(now.*c.control, 1.0f);
  EXPECT_NEAR(secondsUntilSettled(ramp, {}, now, 30.0f, c.control), c.releaseSeconds, 1.5f * kStep);
  EXPECT_EQ(now.*c.control, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pedals, PedalRampTest,
                         ::testing::Values(PedalCase{"Throttle", &DriveCommand::throttle, 0.25f, 0.1f},
                                           PedalCase{"Brake", &DriveCommand::brake, 0.15f, 0.1f}),
                         [](const auto& row) { return std::string(row.param.name); });

// On a real truck: a second of a held key at 24 km/h bends the course; the stick's full lock for the
// same second turns it across the road, as the keys did before they ramped.
class KeyedTruckTest : public test::DriveScene {};

TEST_F(KeyedTruckTest, ASecondOfTheSteeringKeyAt24KmhTurnsFarLessThanTheStickAtFullLock) {
  ground();
  const auto turnedDegrees = [&](std::string_view steerAxis, glm::vec3 at) {
    TruckVehicle& t = truck({}, at, 0.0f, "Truck" + std::string(steerAxis));
    frames(10);
    while (t.speedKmh() < 24.0f) {
      hold(Input::kThrottle, 0.4f);
      frames(1);
    }
    hold(Input::kThrottle, 0.1f);
    hold(steerAxis, 1.0f);
    frames(60);
    hold(steerAxis, 0.0f);
    hold(Input::kThrottle, 0.0f);
    const glm::vec3 f = t.transform().forward();
    t.gameObject().setActive(false);
    return glm::degrees(std::atan2(f.x, f.z));
  };
  const float stick = turnedDegrees(Input::kSteer, {0, 0, 0});
  const float keys = turnedDegrees(Input::kSteerKeys, {40, 0, 0});
  EXPECT_GT(stick, 40.0f) << "the stick's full lock is as sharp as ever";
  EXPECT_GT(keys, 10.0f);
  EXPECT_LT(keys, 0.6f * stick);
  std::cout << "heading after one second at 24 km/h: stick " << stick << " deg, keys " << keys << " deg\n";
}

}  // namespace
}  // namespace lh
