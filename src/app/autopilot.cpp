// The autopilot: pure pursuit of a point on the centre line, and a speed held by throttle and brake.
#include "app/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/truck_vehicle.hpp"

namespace lh {
namespace {

GameObject* shownTruck(const Engine& engine) {
  GameObject* trucks = engine.find("Trucks");
  if (!trucks) return nullptr;
  for (GameObject* truck : trucks->children())
    if (truck->activeInHierarchy() && truck->getComponent<TruckVehicle>()) return truck;
  return nullptr;
}

}  // namespace

void Autopilot::drive() {
  GameObject* path = engine_.find("Road/Path");
  GameObject* truck = shownTruck(engine_);
  if (!path || !truck || path->children().empty()) return;
  std::vector<glm::vec3> points;
  for (GameObject* p : path->children()) points.push_back(p->transform().position());

  const Transform& t = truck->transform();
  const glm::vec3 at = t.position();
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    if (glm::distance(points[i], at) < glm::distance(points[nearest], at)) nearest = i;
  const float speed = truck->getComponent<TruckVehicle>()->speedKmh();
  // Path points are 10 m apart: look one to three of them ahead, further the faster the truck goes.
  const std::size_t ahead = 1 + static_cast<std::size_t>(std::clamp(speed / 30.0f, 0.0f, 2.0f));
  const glm::vec3 target = points[std::min(nearest + ahead, points.size() - 1)];
  const glm::vec3 to = target - at;
  // A positive angle means the target lies to the right, where a positive steer turns.
  const float angle = std::atan2(glm::dot(to, t.right()), glm::dot(to, t.forward()));
  const float steer = std::clamp(angle * 2.5f, -1.0f, 1.0f);

  const bool atEnd = nearest + 1 >= points.size();
  const float wanted = atEnd ? 0.0f : kmh_ * (1.0f - std::min(0.6f, std::abs(angle)));
  const float gap = wanted - speed;
  float throttle = std::clamp(gap * 0.15f, 0.0f, 1.0f);
  // Brake pulls a truck that stands still backwards: let go once it is nearly stopped.
  float brake = gap < -4.0f && speed > 1.0f ? std::clamp(-gap * 0.08f, 0.0f, 1.0f) : 0.0f;
  if (atEnd) throttle = 0.0f;
  Input& input = engine_.input();
  input.setAxis(Input::kThrottle, throttle);
  input.setAxis(Input::kBrake, brake);
  input.setAxis(Input::kSteer, steer);
}

}  // namespace lh
