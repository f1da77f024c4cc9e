// The truck's sound values: gearbox, revs and loudness; slide and knock thresholds.
#include "platform/vehicle/truck_sound.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace lh {
namespace {

// Where each forward gear meets the red line, as shares of the top speed.
constexpr std::array<float, 5> kGearTops{0.15f, 0.30f, 0.50f, 0.75f, 1.0f};
// Standing with the throttle down, the engine revs this much over idle against the clutch.
constexpr float kStandingRev = 500.0f;

// 0 up to `from`, 1 from `to` on, straight between; 0 for NaN.
float ramp(float value, float from, float to) {
  if (!(value > from)) return 0.0f;
  return std::min((value - from) / (to - from), 1.0f);
}

}  // namespace

EngineNote engineNote(const DriveTuning& drive, float speedKmh, float throttle) {
  EngineNote note;
  const float load = std::clamp(throttle, 0.0f, 1.0f);
  const float speed = std::abs(speedKmh);
  float gearTop = drive.reverseTopSpeedKmh;
  if (speedKmh >= 0.0f) {
    std::size_t g = 0;
    while (g + 1 < kGearTops.size() && speed > kGearTops[g] * drive.topSpeedKmh) ++g;
    note.gear = static_cast<int>(g) + 1;
    gearTop = kGearTops[g] * drive.topSpeedKmh;
  } else {
    note.gear = 0;
  }
  const float wheelRpm = gearTop > 0.0f ? speed / gearTop * kRedlineRpm : kRedlineRpm;
  note.rpm = std::clamp(std::max(wheelRpm, kIdleRpm + kStandingRev * load), kIdleRpm, kRedlineRpm);
  note.pitch = note.rpm / kEngineClipRpm;
  note.volume = std::clamp(0.25f + 0.45f * load + 0.3f * ramp(note.rpm, kIdleRpm, kRedlineRpm), 0.0f, 1.0f);
  return note;
}

float scrubLevel(float slideSpeed) { return ramp(slideSpeed, 1.0f, 4.0f); }

float thudVolume(float impactSpeed) {
  if (!(impactSpeed >= 0.6f)) return 0.0f;
  return 0.2f + 0.8f * ramp(impactSpeed, 0.6f, 5.0f);
}

}  // namespace lh
