// MoveCarScript's step along the loop.
#include "garage/move_car_script.hpp"

#include <glm/geometric.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/references.hpp"
#include "platform/engine/time.hpp"

namespace lh {
namespace {
// Within this straight-line distance a waypoint counts as reached.
constexpr float kReachedDistance = 1.0f;
constexpr float kSpeedDivisor = 5.0f;
}  // namespace

void MoveCarScript::update() {
  if (currentPath < 0 || static_cast<std::size_t>(currentPath) >= path.size()) {
    currentPath = 0;
    return;
  }
  Transform& own = transform();
  const glm::vec3 waypoint = path[static_cast<std::size_t>(currentPath)]->transform().position();
  const glm::vec3 toWaypoint = waypoint - own.position();
  const float remaining = glm::length(toWaypoint);
  // A frame that reaches a waypoint only switches the target.
  if (remaining < kReachedDistance) {
    ++currentPath;
    return;
  }
  const float step = speed * (time().deltaTime() / kSpeedDivisor);
  own.setPosition(step >= remaining ? waypoint : own.position() + toWaypoint / remaining * step);
  own.lookAt(waypoint);
}

// Without waypoints the object stays where it is.
void MoveCarScript::references(ReferenceVisitor& v) const { v.optional("path", path); }

}  // namespace lh
