// Key ramps: each control approaches its wanted value at its pressing or its letting-go rate.
#include "platform/vehicle/key_ramp.hpp"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

// `from` moved towards `to` by at most `most`.
float towards(float from, float to, float most) { return from + std::clamp(to - from, -most, most); }

// A pedal: pressing in at one rate, letting go at another.
float pedal(float now, float wanted, float inSeconds, float releaseSeconds, float seconds) {
  return towards(now, wanted, seconds / (wanted > now ? inSeconds : releaseSeconds));
}

}  // namespace

float KeyRamp::steerTravel(float speedKmh) const {
  return std::max(leastTravel, 1.0f / (1.0f + std::abs(speedKmh) / halfTravelKmh));
}

DriveCommand KeyRamp::step(const DriveCommand& held, const DriveCommand& now, float speedKmh,
                           float seconds) const {
  DriveCommand out;
  out.throttle = pedal(now.throttle, held.throttle, throttleSeconds, throttleReleaseSeconds, seconds);
  out.brake = pedal(now.brake, held.brake, brakeSeconds, brakeReleaseSeconds, seconds);

  const float travel = steerTravel(speedKmh);
  const float wanted = std::clamp(held.steer, -1.0f, 1.0f) * travel;
  // Turning further out the same way steers in; anything else (letting go, the other key, less
  // travel as the truck speeds up) goes back towards centre first, at the quicker return rate.
  const bool turningIn = std::abs(wanted) > std::abs(now.steer) && wanted * now.steer >= 0.0f;
  if (turningIn) {
    out.steer = towards(now.steer, wanted, seconds * travel / steerSeconds);
  } else {
    const float stop = wanted * now.steer < 0.0f ? 0.0f : wanted;
    out.steer = towards(now.steer, stop, seconds / steerReturnSeconds);
  }
  return out;
}

}  // namespace lh
