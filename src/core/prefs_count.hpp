// Counts launches: writes "loginscore" at app quit and mirrors it every frame.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"

namespace lh {

class PrefsCount : public Behaviour {
 public:
  std::int32_t Level = 0;
  /// In-memory counter; "loginscore" becomes login + 1 at quit, not a running total across launches.
  std::int32_t login = 0;
  /// "loginscore" as read this frame (0 when absent).
  std::int32_t highscore = 0;

  void update() override;
  void onApplicationQuit() override;
  void onDisable() override;
};

}  // namespace lh
