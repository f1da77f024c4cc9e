// The showroom's trucks, built from the truck table, and its camera and spotlight.
#include "scenes/showroom.hpp"

#include <string>

#include "core/trucks.hpp"
#include "garage/rg_rotate_around.hpp"
#include "garage/simple_look_at.hpp"
#include "platform/engine/shape.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/light.hpp"
#include "scenes/truck_body.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {
namespace {

GameObject& buildTruck(Engine& e, const TruckModel& model, std::string name, GameObject& parent) {
  GameObject& truck = buildTruckBody(e, model, std::move(name), parent);
  for (int axle = 0; axle < model.axles; ++axle) {
    const float z =
        model.cargo.z / 2 + model.cab.z * 0.6f -
        static_cast<float>(axle) * (model.cargo.z + model.cab.z) / static_cast<float>(model.axles);
    GameObject& wheels =
        scene::box(e, "Axle" + std::to_string(axle), &truck, {0, model.wheelRadius, z},
                   {model.cab.x + 0.3f, model.wheelRadius * 2, model.wheelRadius * 2}, {0.08f, 0.08f, 0.08f});
    wheels.getComponent<Shape>()->kind = Shape::Kind::Cylinder;
  }
  scene::text(e, "Label", &truck, std::string(model.name), {0, 0}, 22);
  return truck;
}

}  // namespace

TruckList buildShowroom(Engine& e) {
  GameObject& showroom = e.createObject("Showroom");
  GameObject& stand =
      scene::box(e, "TruckStand", &showroom, {0, -0.2f, 0}, {12, 0.4f, 12}, {0.3f, 0.3f, 0.32f});
  GameObject& trucks = e.createObject("Trucks", &showroom);
  TruckList list;
  for (int slot = 0; slot < kTruckCount; ++slot)
    list.emplace_back(buildTruck(e, truckCatalog()[static_cast<std::size_t>(slot)],
                                 "Truck" + std::to_string(slot), trucks));

  GameObject& spotlight = e.createObject("Spotlight", &showroom);
  spotlight.transform().setPosition({6, 8, -6});
  spotlight.addComponent<SimpleLookAt>().lookAtTarget = stand;
  spotlight.addComponent<Light>();
  GameObject& camera = e.createObject("Camera", &showroom);
  camera.addComponent<Camera>().fieldOfView = 40.0f;
  camera.transform().setEulerAngles({20, 30, 0});
  auto& orbit = camera.addComponent<RG_RotateAround>();
  orbit.target = stand;
  orbit.distance = 14.0f;
  orbit.rotationSpeed = 0.2f;
  return list;
}

}  // namespace lh
