// The menu's reward bookkeeping: marks the menu scene for the uny controller and clears stale keys.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"

namespace lh {

class RewardAdm : public Behaviour {
 public:
  /// In-memory mirror of "menuScene"; written + 1 twice at the first frame.
  std::int32_t menuScene = 0;
  /// Values read from the keys of the same names at the first frame (then deleted).
  std::int32_t gameScene = 0;
  std::int32_t backupShowRewardPangle = 0;
  std::int32_t getRewardPangle = 0;
  /// The value last read from "getBackupReward".
  std::int32_t getBackupReward = 0;
  /// Calls of countBtnRewardClick on this object.
  std::int32_t counterAdLoad = 0;

  /// "menuScene" raised and saved twice; "gameScene", "backupShowRewardPangle", "getRewardPangle" deleted.
  void start() override;

  /// Called by the momob manager for each adapter that reports ready; does nothing.
  void RequestReward() {}
  /// Counts the click and writes the count to the debug log; no key is written.
  void countBtnRewardClick();
  /// Drops a pending "getBackupReward" (1 or more) so a uny reward pays coins again; no save.
  void ShowReward();
};

}  // namespace lh
