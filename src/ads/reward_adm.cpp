// RewardAdm's first frame and its two menu controls.
#include "ads/reward_adm.hpp"

#include <string>

#include "core/keys.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

void RewardAdm::start() {
  Prefs& store = service<Prefs>();
  // Raised twice, each saved: from a scene value of 0 the key holds 2.
  for (int i = 0; i < 2; ++i) {
    ++menuScene;
    store.setInt(keys::menuScene, menuScene);
    store.save();
  }
  gameScene = store.getInt(keys::gameScene);
  store.deleteKey(keys::gameScene);
  backupShowRewardPangle = store.getInt(keys::backupShowRewardPangle);
  store.deleteKey(keys::backupShowRewardPangle);
  getRewardPangle = store.getInt(keys::getRewardPangle);
  store.deleteKey(keys::getRewardPangle);
}

void RewardAdm::countBtnRewardClick() {
  ++counterAdLoad;
  log().debug(std::to_string(counterAdLoad));
}

void RewardAdm::ShowReward() {
  Prefs& store = service<Prefs>();
  getBackupReward = store.getInt(keys::getBackupReward);
  if (getBackupReward >= 1) store.deleteKey(keys::getBackupReward);
}

}  // namespace lh
