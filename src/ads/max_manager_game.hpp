// The drive's max manager: loads the units again for the drive, serves its rewarded and interstitial
// requests, and retries failed rewarded loads after 2 s and then 4 s.
#pragma once

#include <cstdint>
#include <string>

#include "ads/drive_reward_managers.hpp"
#include "ads/max_rewarded_handlers.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

/// Seconds (scaled) before the next rewarded load after `attempt` consecutive failures: 2, then 4.
float maxRewardedRetryDelay(std::int32_t attempt);

class MaxManagerGame : public MaxRewardedHandlers, public MaxGameRewarded {
 public:
  /// Carries the drive's AdShower.
  Ref<GameObject> unyShow;
  /// Carries the drive controller (a TimeRewardReceiver).
  Ref<GameObject> gameManager;

  void references(ReferenceVisitor& v) const override;

  /// Loads the interstitial, registers the rewarded handlers and loads the rewarded unit. The SDK is
  /// the menu manager's to start: the game starts in the menu.
  void start() override;

  /// A ready max rewarded ad grants the time reward at once, whatever the player then does; without
  /// one the request goes to uny.
  void ShowRewardedAd() override;
  /// The max interstitial when one is ready, else uny's.
  void ShowInterstitial();
  void LoadInterstitial();

 protected:
  void rewardedLoaded() override { rewardedRetryAttempt = 0; }
  /// Retries after maxRewardedRetryDelay; each failure schedules its own retry.
  void rewardedLoadFailed() override;
  /// The drive logs every rewarded notification.
  void noteRewarded(const std::string& what) override;

 private:
  /// Also reached through the delayed call "LoadRewardedAd", which ends with this object.
  void LoadRewardedAd();

  std::int32_t rewardedRetryAttempt = 0;
};

}  // namespace lh
