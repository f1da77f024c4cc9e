// Cab and load boxes, sized and coloured from the truck table.
#include "scenes/truck_body.hpp"

#include "core/trucks.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {

GameObject& buildTruckBody(Engine& e, const TruckModel& model, std::string name, GameObject& parent) {
  GameObject& truck = e.createObject(std::move(name), &parent);
  truck.setActive(false);
  scene::box(e, "Cab", &truck, {0, model.cab.y / 2 + model.wheelRadius, model.cargo.z / 2 + model.cab.z / 2},
             model.cab, model.color);
  scene::box(e, "Cargo", &truck, {0, model.cargo.y / 2 + model.wheelRadius, 0}, model.cargo,
             model.color * 0.8f);
  return truck;
}

}  // namespace lh
