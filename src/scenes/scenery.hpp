// Scenery: the menu's backdrop, and the cars that drive loops behind the menu and beside the drive.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

namespace lh {

class Engine;
class GameObject;

/// Cars that drive a closed loop by script and collide with nothing.
struct TrafficLoop {
  /// The loop's corners, driven in order and then from the first again.
  std::vector<glm::vec3> corners;
  /// The truck table index of each car's body. Car i starts on corner i × spacing, heading for the next.
  std::vector<std::size_t> models;
  std::size_t spacing = 1;
  /// Car i drives at speed + i × speedStep.
  float speed = 0.0f;
  float speedStep = 0.0f;
};

/// Under `parent`: "Waypoint0", "Waypoint1"... on the corners and "Car0", "Car1"... following them.
void buildTrafficLoop(Engine& e, GameObject& parent, const TrafficLoop& loop);

/// Creates "Scenery" with its ground and two cars driving a loop behind the showroom.
void buildMenuScenery(Engine& e);

}  // namespace lh
