// The one live call among the idle hooks: FANManager's fan initialisation.
#include "ads/idle_ad_hooks.hpp"

#include "platform/ads/ad_networks.hpp"

namespace lh {

void FANManager::awake() { service<AdNetworks>().fan().initialize(); }

}  // namespace lh
