// The body of a truck from the truck table, shared by the showroom and the drives.
#pragma once

#include <string>

namespace lh {

class Engine;
class GameObject;
struct TruckModel;

/// A hidden object `name` under `parent` whose origin is on the ground under the truck: a dark
/// "Chassis" frame, the "Cab" with its "Windscreen", "SideWindows", "Bumper" and headlights, tail
/// lights at the back, and the load its body kind says (a bed, a box, a tank, a tipper, logs, one
/// trailer or two), in the row's colours. Everything stands over the cab and load boxes of the table,
/// which are what a driven truck collides with. No wheels: a driven truck gets them from its vehicle.
GameObject& buildTruckBody(Engine& e, const TruckModel& model, std::string name, GameObject& parent);

/// Wheels with hubs under `truck`, an "Axle" shape for each axle where its tuning puts it, for trucks
/// that stand or move without a vehicle of their own (the showroom, the traffic).
void buildTruckWheels(Engine& e, const TruckModel& model, GameObject& truck);

}  // namespace lh
