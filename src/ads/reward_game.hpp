// The drive's reward router: picks the network for the drive's rewarded request, keeps the drive's
// scene-presence key and counters, and handles the audio while a rewarded request is under way.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class RewardGame : public Behaviour {
 public:
  /// Carries the odel drive manager (an OdelGameRewarded).
  Ref<GameObject> odelShow;
  /// Carries the max drive manager (a MaxGameRewarded).
  Ref<GameObject> maxShow;
  /// Carries the drive's AdShower.
  Ref<GameObject> unyShow;
  /// While it is shown, muteAudio mutes every source once a rewarded request has been made.
  Ref<GameObject> panelRewardTime;
  /// In-memory mirrors of "gameScene", "countLoadGame" and "counterAd".
  std::int32_t gameScene = 0;
  std::int32_t countLoadGame = 0;
  std::int32_t counterAdLoad = 0;
  /// Values read from the keys of the same names at the first frame (then deleted).
  std::int32_t menuScene = 0;
  std::int32_t getRewardGame = 0;
  /// Set to 0 together with "getPauseGame".
  std::int32_t getPauseGame = 0;

  void references(ReferenceVisitor& v) const override;

  /// Asks the fan network to initialise.
  void awake() override;
  /// Marks the drive scene, drops the menu's key and a stale reward request, counts the load.
  void start() override;
  void update() override { muteAudio(); }

  /// The drive's rewarded request: odel, max or uny as the configuration says.
  void ShowReward();
  /// Counts a time offer ("counterAd", saved) and writes the count to the debug log.
  void countBtnRewardClick();
  /// "getPauseGame" = 0, saved.
  void countPauseGame();
  /// Mutes every source while the panel is shown after a request, then unmutes them once one was made.
  void muteAudio();

 private:
  bool muteAudioCount = false;
  std::int32_t panelCount = 0;
};

}  // namespace lh
