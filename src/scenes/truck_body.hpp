// The body of a truck from the truck table, shared by the showroom and the drives.
#pragma once

#include <string>

namespace lh {

class Engine;
class GameObject;
struct TruckModel;

/// A hidden object `name` under `parent` whose origin is on the ground under the truck, with the cab
/// ("Cab") and the load ("Cargo") drawn where the truck table puts them.
GameObject& buildTruckBody(Engine& e, const TruckModel& model, std::string name, GameObject& parent);

}  // namespace lh
