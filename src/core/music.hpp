// A music holder with an instance slot that nothing fills; the music player itself lives in the drive.
#pragma once

#include "core/single_instance.hpp"
#include "platform/engine/behaviour.hpp"

namespace lh {

class music : public Behaviour {
 public:
  /// The engine's slot, read and written by anyone; no code of the game sets it.
  static Ref<music>& Instance(Engine& engine) { return instanceSlot<music>(engine); }
};

}  // namespace lh
