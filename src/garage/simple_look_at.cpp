// SimpleLookAt's turn after each frame.
#include "garage/simple_look_at.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/references.hpp"

namespace lh {

void SimpleLookAt::onEnable() { _transf = &transform(); }

void SimpleLookAt::start() { _transf = &transform(); }

void SimpleLookAt::lateUpdate() {
  if (lookAtTarget) _transf->lookAt(lookAtTarget->transform());
}

// Without a target the object keeps its turn.
void SimpleLookAt::references(ReferenceVisitor& v) const { v.optional("lookAtTarget", lookAtTarget); }

}  // namespace lh
