// Perman's single-instance test.
#include "core/perman.hpp"

#include "platform/engine/engine.hpp"

namespace lh {

void Perman::awake() {
  // A destroyed first copy leaves the slot empty, so a later load takes over.
  if (Instance) {
    engine().destroy(gameObject());
    return;
  }
  Instance = *this;
  engine().dontDestroyOnLoad(gameObject());
}

}  // namespace lh
