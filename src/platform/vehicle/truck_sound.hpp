// What a truck sounds like now, in plain numbers: the engine's note, tyre scrub, the thud of a knock.
#pragma once

#include "platform/vehicle/vehicle_tuning.hpp"

namespace lh {

/// The engine clip is made at this speed: a pitch of 1 plays it as made.
inline constexpr float kEngineClipRpm = 1000.0f;
inline constexpr float kIdleRpm = 700.0f;
inline constexpr float kRedlineRpm = 2500.0f;

struct EngineNote {
  float rpm = kIdleRpm;
  int gear = 1;                             ///< 1 and up forwards, 0 in reverse
  float pitch = kIdleRpm / kEngineClipRpm;  ///< playback rate of the engine clip
  float volume = 0.0f;                      ///< 0 to 1
};

/// The engine at `speedKmh` (negative backwards) with `throttle` (0 to 1), through a five-speed
/// gearbox that shifts up at the red line: each gear reaches the red line at its share of the top
/// speed (15, 30, 50, 75 and 100 %), so the note climbs in each gear and drops at every shift.
/// Standing, the throttle revs it a little above idle. Reverse is one gear up to the reverse top
/// speed. Louder with the throttle and with the revs.
EngineNote engineNote(const DriveTuning& drive, float speedKmh, float throttle);

/// Tyre scrub, 0 to 1, for the fastest sideways slide of a wheel (m/s): silent up to 1 m/s (an
/// ordinary bend gives under 0.5), full from 4 m/s (the light truck at full lock: 3 m/s at 50 km/h,
/// 4 m/s at 70 km/h).
float scrubLevel(float slideSpeed);

/// The thud's volume, 0 to 1, for a knock that cost `impactSpeed` m/s (TruckVehicle::takeImpact):
/// nothing below 0.6 m/s (resting against a barrier, nudging it), a soft knock just above, full at
/// 5 m/s (about 20 km/h into a wall) and over.
float thudVolume(float impactSpeed);

}  // namespace lh
