// Marks its object persistent and clears the drive's offer counter each time its scene is loaded.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace lh {

class checkStart : public Behaviour {
 public:
  /// Every creation keeps one more object (no single-instance test) and deletes "counterAd", saved.
  void awake() override;
};

}  // namespace lh
