// The showroom's trucks, built from the truck table, and its camera and spotlight.
#include "scenes/showroom.hpp"

#include <string>

#include "core/trucks.hpp"
#include "garage/rg_rotate_around.hpp"
#include "garage/showroom_framing.hpp"
#include "garage/simple_look_at.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/light.hpp"
#include "scenes/truck_body.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {
namespace {

// Assembles each display truck from a body and wheels, and collects them in slot order beside a
// stand, a light and an orbiting camera. The trucks stay hidden, since buildTruckBody switches
// them off and nothing here switches them on. The same list goes to the camera's framing component
// and back to the caller.
GameObject& buildTruck(Engine& e, const TruckModel& model, std::string name, GameObject& parent) {
  GameObject& truck = buildTruckBody(e, model, std::move(name), parent);
  buildTruckWheels(e, model, truck);
  return truck;
}

}  // namespace

TruckList buildShowroom(Engine& e) {
  GameObject& showroom = e.createObject("Showroom");
  // Centred at -0.2 and 0.4 high, the stand has its top at height 0, where the trucks' origins
  // are.
  GameObject& stand =
      scene::box(e, "TruckStand", &showroom, {0, -0.2f, 0}, {12, 0.4f, 12}, {0.3f, 0.3f, 0.32f});
  GameObject& trucks = e.createObject("Trucks", &showroom);
  TruckList list;
  // The slot number doubles as the truck table index, so the table needs at least kTruckCount
  // rows, and reordering them changes which truck a slot shows.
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
  // The orbit circles the middle of the truck on display, as far out as that truck needs.
  GameObject& focus = e.createObject("Focus", &showroom);
  // The orbit targets this separate object, not a truck, so the target stays the same when another
  // truck is shown.
  orbit.target = focus;
  orbit.distance = 14.0f;
  orbit.rotationSpeed = 0.2f;
  auto& framing = camera.addComponent<ShowroomFraming>();
  framing.trucks = list;
  framing.orbit = orbit;
  framing.focus = focus;
  return list;
}

}  // namespace lh
