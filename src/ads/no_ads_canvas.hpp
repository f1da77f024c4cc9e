// The no-ads dialog's keeper: its object survives scene loads from its first frame on.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"

namespace lh {

/// No guard against a second copy: the scene decides how many there are.
class NoAdsCanvas : public Behaviour {
 public:
  void start() override { engine().dontDestroyOnLoad(gameObject()); }
};

}  // namespace lh
