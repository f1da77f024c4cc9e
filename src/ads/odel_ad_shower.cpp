// OdelAdShower: the menu's odel requests, their uny backups and the coin reward.
#include "ads/odel_ad_shower.hpp"

#include "ads/ad_shower.hpp"
#include "core/keys.hpp"
#include "core/reward_receivers.hpp"
#include "platform/engine/references.hpp"
#include "platform/settings/settings.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

void OdelAdShower::start() {
  SetScreenOrientation();
  startOdel(service<const Settings>().odelAppKey);
}

void OdelAdShower::ShowOdelReward() {
  showOrBackup(OdelAdType::RewardedVideo, [this] {
    // The mirror, not the stored value, is raised: a key deleted meanwhile comes back at the count.
    ++getBackupReward;
    Prefs& store = service<Prefs>();
    store.setInt(keys::getBackupReward, getBackupReward);
    store.save();
    AdObjUny->requireComponent<AdShower>().ShowRewardedAds();
  });
}

void OdelAdShower::ShowOdelRewardCoins() {
  showOrBackup(OdelAdType::RewardedVideo,
               [this] { AdObjUny->requireComponent<AdShower>().ShowRewardedAdsCoin(); });
}

void OdelAdShower::ShowOdelInter() {
  showOrBackup(OdelAdType::Interstitial, [this] { AdObjUny->requireComponent<AdShower>().ShowInterAds(); });
}

void OdelAdShower::ShowOdelBackup() {
  if (backupAdsReward) {
    ShowOdelReward();
  } else if (backupAdsInter) {
    ShowOdelInter();
  }
}

void OdelAdShower::deletedPrefReward() { service<Prefs>().deleteKey(keys::getBackupReward); }

bool OdelAdShower::payReward() {
  coinsUpdate->requireComponent<CoinRewardReceiver>().MyCoinsGet();
  successUnlock->play();
  return true;
}

void OdelAdShower::references(ReferenceVisitor& v) const {
  v.required("coinsUpdate", coinsUpdate);
  v.required("successUnlock", successUnlock);
  v.required("AdObjUny", AdObjUny);
}

}  // namespace lh
