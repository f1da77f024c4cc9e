// The max managers' rewarded handlers: the load under way, and the reloads after a hidden or failed ad.
#include "ads/max_rewarded_handlers.hpp"

#include <utility>

#include "platform/ads/ad_networks.hpp"
#include "platform/settings/settings.hpp"

namespace lh {

void MaxRewardedHandlers::loadRewarded() {
  if (std::exchange(rewardedLoading_, true)) return;
  service<AdNetworks>().max().loadAd(MaxAdFormat::Rewarded, service<const Settings>().maxRewardedUnit);
}

void MaxRewardedHandlers::onRewardedAdLoaded(const std::string&, const MaxAdInfo&) {
  rewardedLoading_ = false;
  rewardedLoaded();
}

// The network answers later, never inside the call, so a reload from here is no loop.
void MaxRewardedHandlers::onRewardedAdLoadFailed(const std::string&, const AdError&) {
  if (std::exchange(rewardedLoading_, false)) rewardedLoadFailed();
}

void MaxRewardedHandlers::onRewardedAdDisplayFailed(const std::string&, const AdError& error,
                                                    const MaxAdInfo&) {
  noteRewarded("failed to display with error code: " + std::string(adErrorKindName(error.kind)));
  loadRewarded();
}

void MaxRewardedHandlers::onRewardedAdDisplayed(const std::string&, const MaxAdInfo&) {
  noteRewarded("displayed");
}

void MaxRewardedHandlers::onRewardedAdClicked(const std::string&, const MaxAdInfo&) {
  noteRewarded("clicked");
}

void MaxRewardedHandlers::onRewardedAdHidden(const std::string&, const MaxAdInfo&) {
  noteRewarded("dismissed");
  loadRewarded();
}

void MaxRewardedHandlers::onRewardedAdReceivedReward(const std::string&, const MaxReward&, const MaxAdInfo&) {
  noteRewarded("received reward");
}

void MaxRewardedHandlers::onRewardedAdRevenuePaid(const std::string&, const MaxAdInfo&) {
  noteRewarded("revenue paid");
}

}  // namespace lh
