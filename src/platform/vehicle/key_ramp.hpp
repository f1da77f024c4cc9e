// How keys and on-screen buttons move a truck's controls: in over a fraction of a second, back quicker.
#pragma once

#include "platform/vehicle/drive_controls.hpp"

namespace lh {

/// A key is all or nothing; a driver's hands are not. Steering keys turn the wheel in over
/// `steerSeconds` and let it go back to centre over `steerReturnSeconds` from full lock; at speed
/// they give less travel (half of it at `halfTravelKmh`, a third at twice that, never less than
/// `leastTravel`), reached in the same time, so a held key at speed turns in gently. Pedal keys press in and
/// let go the same way, each at its own pace. Sticks and triggers never pass through here.
struct KeyRamp {
  float steerSeconds = 0.3f;
  float steerReturnSeconds = 0.2f;
  float halfTravelKmh = 20.0f;
  float leastTravel = 0.2f;
  float throttleSeconds = 0.25f;
  float throttleReleaseSeconds = 0.1f;
  float brakeSeconds = 0.15f;
  float brakeReleaseSeconds = 0.1f;

  /// The share of full steering that a held key reaches at `speedKmh` (either direction).
  float steerTravel(float speedKmh) const;
  /// `now` moved towards what `held` asks for, over `seconds` at `speedKmh`.
  DriveCommand step(const DriveCommand& held, const DriveCommand& now, float speedKmh, float seconds) const;
};

}  // namespace lh
