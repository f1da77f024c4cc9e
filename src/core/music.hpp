// A music holder with an instance slot that nothing fills; the music player itself lives in the drive.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace lh {

class music : public Behaviour {
 public:
  /// Read and written by anyone; no code of the game sets it.
  static inline Ref<music> Instance;
};

}  // namespace lh
