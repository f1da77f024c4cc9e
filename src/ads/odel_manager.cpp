// OdelManager: odel ads with nothing behind them.
#include "ads/odel_manager.hpp"

#include "platform/settings/settings.hpp"

namespace lh {

void OdelManager::Iniatialized() { startOdel(service<const Settings>().odelStandaloneAppKey); }

void OdelManager::ShowOdelReward() {
  showOrBackup(OdelAdType::RewardedVideo, [] {});
}

void OdelManager::ShowOdelInter() {
  showOrBackup(OdelAdType::Interstitial, [] {});
}

}  // namespace lh
