// Keeps its object turned towards a target, with the world's up direction.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class SimpleLookAt : public Behaviour {
 public:
  /// What the object faces; unset leaves the object as it is.
  Ref<GameObject> lookAtTarget;
  /// The object's own transform, cached on enabling and at the first frame.
  Transform* _transf = nullptr;

  void references(ReferenceVisitor& v) const override;

  void onEnable() override;
  void start() override;
  void lateUpdate() override;
};

}  // namespace lh
