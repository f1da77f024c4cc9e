// The interstitial and rewarded requests both max managers make.
#include "ads/max_units.hpp"

#include "ads/ad_shower.hpp"
#include "platform/ads/max_sdk.hpp"
#include "platform/settings/settings.hpp"

namespace lh {

// Picks between a ready max ad and the alternative, using the unit names from the settings. The
// interstitial path calls uny itself, while the rewarded path leaves that to its caller.
void showMaxInterstitial(MaxSdk& max, const Settings& settings, const Ref<GameObject>& unyShow) {
  const std::string& unit = settings.maxInterstitialUnit;
  if (max.isAdReady(MaxAdFormat::Interstitial, unit)) {
    max.showAd(MaxAdFormat::Interstitial, unit);
  } else {
    unyShow->requireComponent<AdShower>().ShowInterAds();
  }
}

bool showMaxRewarded(MaxSdk& max, const Settings& settings) {
  const std::string& unit = settings.maxRewardedUnit;
  // Returning before showAd means false guarantees that nothing was shown, so the caller's
  // fallback cannot double up.
  if (!max.isAdReady(MaxAdFormat::Rewarded, unit)) return false;
  max.showAd(MaxAdFormat::Rewarded, unit);
  return true;
}

void loadMaxInterstitial(MaxSdk& max, const Settings& settings) {
  max.loadAd(MaxAdFormat::Interstitial, settings.maxInterstitialUnit);
}

}  // namespace lh
