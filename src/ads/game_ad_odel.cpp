// GameAdOdel: the drive's odel requests, their max backups and the time reward.
#include "ads/game_ad_odel.hpp"

#include "ads/max_manager_game.hpp"
#include "core/keys.hpp"
#include "core/reward_receivers.hpp"
#include "platform/engine/references.hpp"
#include "platform/settings/settings.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

// Sends the drive's ad requests to odel, each with a max request as its fallback, and decides
// whether a finished video pays. The flag behind that decision lives in the preferences, and
// getPauseGame only mirrors it.
void GameAdOdel::start() {
  SetScreenOrientation();
  startOdel(service<const Settings>().odelAppKey);
}

void GameAdOdel::ShowOdelReward() {
  // The max manager is looked up inside the lambda, so only when the backup runs.
  showOrBackup(OdelAdType::RewardedVideo,
               [this] { backupAdMax->requireComponent<MaxManagerGame>().ShowRewardedAd(); });
}

void GameAdOdel::ShowOdelInter() {
  showOrBackup(OdelAdType::Interstitial,
               [this] { backupAdMax->requireComponent<MaxManagerGame>().ShowInterstitial(); });
}

bool GameAdOdel::payReward() {
  Prefs& store = service<Prefs>();
  getPauseGame = store.getInt(keys::getPauseGame, 0);
  if (getPauseGame >= 1) {
    getPauseGame = 0;
    // Without this reset the next video would go unpaid too: a stored 1 costs one reward, then 0
    // is read and My_Rewardtime() runs.
    store.setInt(keys::getPauseGame, 0);
    store.save();
    return false;
  }
  gameManager->requireComponent<TimeRewardReceiver>().My_Rewardtime();
  return true;
}

void GameAdOdel::references(ReferenceVisitor& v) const {
  v.required("backupAdMax", backupAdMax);
  v.required("gameManager", gameManager);
}

}  // namespace lh
