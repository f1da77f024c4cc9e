// Drives its object round a closed loop of waypoints, for cars and props that circle the scenery.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class MoveCarScript : public Behaviour {
 public:
  /// The object moves speed / 5 world units per second (scaled).
  float speed = 0.0f;
  /// Waypoints, visited in order and then from the start again.
  std::vector<Ref<GameObject>> path;
  /// Index of the waypoint being approached; the first one is index 1.
  std::int32_t currentPath = 1;

  void references(ReferenceVisitor& v) const override;

  /// One move towards the current waypoint, or a switch to the next one on arrival.
  void update() override;
};

}  // namespace lh
