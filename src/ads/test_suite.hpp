// Opens the momob ad inspector on request.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace lh {

class TestSuite : public Behaviour {
 public:
  /// The inspector, with a close handler that does nothing.
  void checkInspector();
};

}  // namespace lh
