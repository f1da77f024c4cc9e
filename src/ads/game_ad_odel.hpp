// The drive's odel manager: odel ads first, the max drive manager as the backup; finished videos
// grant the time reward unless the drive was resumed since the request.
#pragma once

#include <cstdint>

#include "ads/drive_reward_managers.hpp"
#include "ads/odel_listeners.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class GameAdOdel : public OdelListeners, public OdelGameRewarded {
 public:
  /// Carries the max drive manager (MaxManagerGame).
  Ref<GameObject> backupAdMax;
  /// Carries the drive controller (a TimeRewardReceiver).
  Ref<GameObject> gameManager;
  /// The value last read from "getPauseGame".
  std::int32_t getPauseGame = 0;

  void references(ReferenceVisitor& v) const override;

  /// Screen orientation, listeners, and the network started with the menu and drive app key.
  void start() override;

  /// A rewarded video; without one, the max drive manager's rewarded request.
  void ShowOdelReward() override;
  void ShowRewardedAds() { ShowOdelReward(); }
  void ShowOdelRewardItem() { ShowOdelReward(); }
  /// An interstitial; without one, the max drive manager's.
  void ShowOdelInter();
  void ShowInterAds() { ShowOdelInter(); }

 private:
  /// The time reward, unless "getPauseGame" says the player resumed: then it is cleared instead.
  bool payReward() override;
};

}  // namespace lh
