// The backdrop's ground and moving cars.
#include "scenes/scenery.hpp"

#include <string>

#include "core/trucks.hpp"
#include "garage/move_car_script.hpp"
#include "scenes/truck_body.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {

// Lays one waypoint object on each corner, then gives every car the same waypoint list with its
// own start, target and speed. The menu's backdrop is one such loop with two cars on a ground box.
// With any models given, there must be at least one corner, because start positions are taken
// modulo the corner count.
void buildTrafficLoop(Engine& e, GameObject& parent, const TrafficLoop& loop) {
  std::vector<Ref<GameObject>> waypoints;
  for (std::size_t i = 0; i < loop.corners.size(); ++i) {
    GameObject& waypoint = e.createObject("Waypoint" + std::to_string(i), &parent);
    waypoint.transform().setPosition(loop.corners[i]);
    waypoints.emplace_back(waypoint);
  }
  for (std::size_t i = 0; i < loop.models.size(); ++i) {
    const std::size_t start = (i * loop.spacing) % loop.corners.size();
    GameObject& car = buildTruckBody(e, truckCatalog()[loop.models[i]], "Car" + std::to_string(i), parent);
    buildTruckWheels(e, truckCatalog()[loop.models[i]], car);
    // buildTruckBody returns its truck hidden.
    car.setActive(true);
    car.transform().setPosition(loop.corners[start]);
    auto& mover = car.addComponent<MoveCarScript>();
    mover.speed = loop.speed + loop.speedStep * static_cast<float>(i);
    mover.path = waypoints;
    // The target is the corner after the start, wrapping to 0 past the last. In the menu's loop of
    // four corners with spacing 2, car 0 goes from corner 0 to 1 and car 1 from 2 to 3.
    mover.currentPath = static_cast<std::int32_t>((start + 1) % loop.corners.size());
  }
}

void buildMenuScenery(Engine& e) {
  GameObject& scenery = e.createObject("Scenery");
  // A hair below the showroom floor, so the two never fight over the same depth.
  scene::box(e, "Ground", &scenery, {0, -0.52f, 0}, {200, 1, 200}, {0.35f, 0.5f, 0.25f});
  buildTrafficLoop(e, scenery,
                   {.corners = {{-40, 0, 30}, {40, 0, 30}, {40, 0, 60}, {-40, 0, 60}},
                    .models = {3, 9},
                    .spacing = 2,
                    .speed = 40.0f,
                    .speedStep = 15.0f});
}

}  // namespace lh
