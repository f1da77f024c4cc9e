// MaxManagerGame: the drive's max requests, the time reward and the growing retry delay.
#include "ads/max_manager_game.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/ad_shower.hpp"
#include "ads/max_units.hpp"
#include "core/reward_receivers.hpp"
#include "platform/ads/ad_networks.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/references.hpp"
#include "platform/settings/settings.hpp"

namespace lh {

float maxRewardedRetryDelay(std::int32_t attempt) {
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

void MaxManagerGame::LoadRewardedAd() {
  loadMaxRewarded(service<AdNetworks>().max(), service<const Settings>(), rewardedLoading_);
}

void MaxManagerGame::onRewardedAdLoaded(const std::string&, const MaxAdInfo&) {
  rewardedLoading_ = false;
  rewardedRetryAttempt = 0;
}

void MaxManagerGame::onRewardedAdLoadFailed(const std::string&, const AdError&) {
  if (!std::exchange(rewardedLoading_, false)) return;
  ++rewardedRetryAttempt;
  invoke("LoadRewardedAd", maxRewardedRetryDelay(rewardedRetryAttempt), &MaxManagerGame::LoadRewardedAd);
}

void MaxManagerGame::onRewardedAdDisplayFailed(const std::string&, const AdError& error, const MaxAdInfo&) {
  log().info("Rewarded ad failed to display with error code: " + std::string(adErrorKindName(error.kind)));
  LoadRewardedAd();
}

void MaxManagerGame::onRewardedAdDisplayed(const std::string&, const MaxAdInfo&) {
  log().info("Rewarded ad displayed");
}

void MaxManagerGame::onRewardedAdClicked(const std::string&, const MaxAdInfo&) {
  log().info("Rewarded ad clicked");
}

void MaxManagerGame::onRewardedAdHidden(const std::string&, const MaxAdInfo&) {
  log().info("Rewarded ad dismissed");
  LoadRewardedAd();
}

void MaxManagerGame::onRewardedAdReceivedReward(const std::string&, const MaxReward&, const MaxAdInfo&) {
  log().info("Rewarded ad received reward");
}

void MaxManagerGame::onRewardedAdRevenuePaid(const std::string&, const MaxAdInfo&) {
  log().info("Rewarded ad revenue paid");
}

void MaxManagerGame::references(ReferenceVisitor& v) const {
  v.required("unyShow", unyShow);
  v.required("gameManager", gameManager);
}

}  // namespace lh
