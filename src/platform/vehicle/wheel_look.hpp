// How a truck's wheel is drawn: a dark tyre with a light hub, the same in the showroom and on the road.
#pragma once

#include <string>

#include "platform/vehicle/vehicle_tuning.hpp"

namespace lh {

class Engine;
class GameObject;

/// Wheel `index` of `tuning` ("Wheel0" is the front left, then its right, axle by axle) under `truck`,
/// at rest on the ground: a tyre turning about x with a "Hub" child that shows on both faces.
GameObject& buildWheel(Engine& e, GameObject& truck, const VehicleTuning& tuning, int index);

/// Both wheels of axle `index` as one shape ("Axle0" is the front one), with its "Hub" child: the
/// same look in half the draws, for a truck whose wheels neither steer nor turn apart (one that
/// stands in a showroom or drives a loop without a vehicle).
GameObject& buildAxleWheels(Engine& e, GameObject& truck, const VehicleTuning& tuning, int index);

}  // namespace lh
