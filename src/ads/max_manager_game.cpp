// MaxManagerGame: the drive's max requests, the time reward and the growing retry delay.
#include "ads/max_manager_game.hpp"

#include <algorithm>
#include <cmath>

#include "ads/ad_shower.hpp"
#include "ads/max_units.hpp"
#include "core/reward_receivers.hpp"
#include "platform/ads/ad_networks.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/references.hpp"
#include "platform/settings/settings.hpp"

namespace lh {

// Runs the drive's max ads, handing a show request to uny when no max ad is ready. The rewarded
// side keeps itself going: a failed load raises rewardedRetryAttempt and schedules another load,
// and a successful one sets the count back to 0.
float maxRewardedRetryDelay(std::int32_t attempt) {
  // The exponent stops at 2, so attempt 1 gives 2, attempt 2 gives 4 and attempt 7 still gives 4.
  return static_cast<float>(std::pow(2.0, static_cast<double>(std::min(2, attempt))));
}

void MaxManagerGame::start() {
  LoadInterstitial();
  // The network drops this registration when the manager goes.
  service<AdNetworks>().max().addRewardedListener(*this);
  LoadRewardedAd();
}

void MaxManagerGame::ShowRewardedAd() {
  if (!showMaxRewarded(service<AdNetworks>().max(), service<const Settings>())) {
    unyShow->requireComponent<AdShower>().ShowRewardedAds();
    return;
  }
  gameManager->requireComponent<TimeRewardReceiver>().My_Rewardtime();
}

void MaxManagerGame::ShowInterstitial() {
  showMaxInterstitial(service<AdNetworks>().max(), service<const Settings>(), unyShow);
}

void MaxManagerGame::LoadInterstitial() {
  loadMaxInterstitial(service<AdNetworks>().max(), service<const Settings>());
}

void MaxManagerGame::LoadRewardedAd() { loadRewarded(); }

void MaxManagerGame::rewardedLoadFailed() {
  // Raised before the delay is computed, so the first failure waits 2 s, not 1.
  ++rewardedRetryAttempt;
  // The load-under-way flag was cleared before this handler ran, so the delayed call can get past
  // the guard in loadRewarded().
  invoke("LoadRewardedAd", maxRewardedRetryDelay(rewardedRetryAttempt), &MaxManagerGame::LoadRewardedAd);
}

void MaxManagerGame::noteRewarded(const std::string& what) { log().info("Rewarded ad " + what); }

void MaxManagerGame::references(ReferenceVisitor& v) const {
  v.required("unyShow", unyShow);
  v.required("gameManager", gameManager);
}

}  // namespace lh
