// How a truck answers its controls: engine force limited by power, brakes, reverse, steering, drag.
#pragma once

#include "platform/vehicle/drive_controls.hpp"
#include "platform/vehicle/vehicle_tuning.hpp"

namespace lh {

/// What the wheels get for one step.
struct WheelOrders {
  float engineForce = 0.0f;  ///< newtons over the driven wheels; negative drives backwards
  float brakeForce = 0.0f;   ///< newtons over all wheels
  float steerAngle = 0.0f;   ///< radians of a fully steered axle, positive to the right
};

/// The orders for `command` at `forwardSpeed` (m/s, negative when rolling backwards). Brake slows
/// a truck that rolls forward and reverses one that stands; throttle first stops one that rolls
/// backwards; with neither, a truck that is nearly still holds on its brakes. `steerAngle` is the
/// wheels' angle now; it moves towards the wanted one at the steering rate for `seconds`.
WheelOrders driveOrders(const VehicleTuning& tuning, const DriveCommand& command, float forwardSpeed,
                        float steerAngle, float seconds);

/// Whether the truck is in reverse at `forwardSpeed` (m/s) under `command`: rolling backwards, or
/// nearly still with the brake held and no throttle, which is what drives it backwards.
bool inReverse(float forwardSpeed, const DriveCommand& command);

/// Air drag and rolling resistance at `speed` (m/s, any direction), newtons against the motion;
/// Bullet has neither, and without them a light truck passes 200 km/h.
float resistanceForce(const VehicleTuning& tuning, float speed, bool onGround);

}  // namespace lh
