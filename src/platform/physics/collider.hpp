// Base of the components that give an object a shape in the physics world; a trigger reports overlaps
// (with the other object's tag) instead of colliding.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace lh {

class Collider : public Behaviour {
 public:
  /// A trigger volume: never collides, never hit by wheel rays; reports enter, stay and exit.
  bool isTrigger = false;
};

}  // namespace lh
