// SimpleLookAt's turn after each frame.
#include "garage/simple_look_at.hpp"

#include "platform/engine/game_object.hpp"

namespace lh {

void SimpleLookAt::onEnable() { _transf = &transform(); }

void SimpleLookAt::start() { _transf = &transform(); }

void SimpleLookAt::lateUpdate() {
  if (lookAtTarget) _transf->lookAt(lookAtTarget->transform());
}

}  // namespace lh
