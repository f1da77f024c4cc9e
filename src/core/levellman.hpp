// A plain background load of a named scene, its progress written to the debug log each frame.
#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"

namespace lh {

class Levellman : public Behaviour {
 public:
  /// Starts a background load of `levelName`; the scene switches when it is done.
  void LoadLevel(std::string levelName);

 private:
  Routine LoadAsynchronously(std::string levelName);
};

}  // namespace lh
