// The momob interstitial request and show.
#include "ads/momob_interstitials.hpp"

#include "platform/ads/ad_networks.hpp"
#include "platform/settings/settings.hpp"

namespace lh {

// Keeps a single momob interstitial, created and loaded on request and shown later by a separate
// call.
void MomobInterstitialHolder::requestInterstitial() {
  // Assignment destroys the earlier ad object, even a loaded one.
  interstitial =
      service<AdNetworks>().momob().createInterstitial(service<const Settings>().momobInterstitialUnit);
  interstitial->load(MomobAdRequest{});
}

void MomobInterstitialHolder::showIntersAd() {
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

}  // namespace lh
