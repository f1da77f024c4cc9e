// AdsManager: push start-up, the first-launch mark and the test suite.
#include "ads/ads_manager.hpp"

#include "core/keys.hpp"
#include "platform/ads/ad_networks.hpp"
#include "platform/engine/log.hpp"
#include "platform/settings/settings.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

// Passes launch-time requests on to the network services and keeps a stored mark that tells a
// first launch from later ones.
void AdsManager::start() { service<AdNetworks>().push().initialize(service<const Settings>().pushAppId); }

void AdsManager::ShowMediationTestSuite() { service<AdNetworks>().momob().showMediationTestSuite(); }

void AdsManager::LoadAppOpenAd() {
  Prefs& store = service<Prefs>();
  // The key's presence is the test, since the stored value, 0, says nothing.
  if (store.hasKey(keys::firstTime)) {
    log().debug("It is not the first time in the game.");
  } else {
    store.setInt(keys::firstTime, 0);
  }
}

}  // namespace lh
