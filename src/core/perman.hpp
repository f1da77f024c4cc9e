// An object that lives for the whole run of the app; a copy from a later load of its scene removes itself.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace lh {

class Perman : public Behaviour {
 public:
  /// Single-instance test: keeps the first one alive across scene switches, destroys any later copy.
  void awake() override;

 private:
  static Ref<Perman>& Instance(Engine& engine);
};

}  // namespace lh
