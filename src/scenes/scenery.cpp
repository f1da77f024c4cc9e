// The backdrop's ground and moving cars.
#include "scenes/scenery.hpp"

#include <string>
#include <vector>

#include "core/trucks.hpp"
#include "garage/move_car_script.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {

void buildScenery(Engine& e) {
  GameObject& scenery = e.createObject("Scenery");
  // A hair below the showroom floor, so the two never fight over the same depth.
  scene::box(e, "Ground", &scenery, {0, -0.52f, 0}, {200, 1, 200}, {0.35f, 0.5f, 0.25f});
  const std::vector<glm::vec3> loop{{-40, 0, 30}, {40, 0, 30}, {40, 0, 60}, {-40, 0, 60}};
  std::vector<Ref<GameObject>> waypoints;
  for (std::size_t i = 0; i < loop.size(); ++i)
    waypoints.push_back(e.createObject("Waypoint" + std::to_string(i), &scenery));
  for (std::size_t i = 0; i < loop.size(); ++i) waypoints[i]->transform().setPosition(loop[i]);
  for (int i = 0; i < 2; ++i) {
    const TruckModel& model = truckCatalog()[static_cast<std::size_t>(3 + i * 6)];
    GameObject& car = scene::box(e, "Car" + std::to_string(i), &scenery,
                                 loop[static_cast<std::size_t>(i * 2)], model.cargo, model.color);
    auto& mover = car.addComponent<MoveCarScript>();
    mover.speed = 40.0f + 15.0f * static_cast<float>(i);
    mover.path = waypoints;
  }
}

}  // namespace lh
