// Forwarding to the long-lived controller; whether the ad shows and what it pays is decided there.
#include "ads/ad_shower.hpp"

#include "ads/ad_controller.hpp"
#include "platform/engine/log.hpp"

namespace lh {

void AdShower::ShowRewardedAds() {
  log().debug("uny Show");
  AdController::Instance(engine())->ShowRewardedAd();
}

void AdShower::ShowRewardedAdsCoin() { ShowRewardedAds(); }

void AdShower::ShowInterAds() {
  log().debug("uny Show");
  AdController::Instance(engine())->ShowInterstitialAd();
}

void AdShower::ShowOdelOn() { log().debug("odel true"); }

}  // namespace lh
