// RewardGame: the drive's first-frame keys, its counters, its network choice and its audio step.
#include "ads/reward_game.hpp"

#include <string>

#include "ads/ad_controller.hpp"
#include "ads/ad_shower.hpp"
#include "ads/drive_reward_managers.hpp"
#include "core/keys.hpp"
#include "platform/ads/ad_networks.hpp"
#include "platform/audio/audio_registry.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/references.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

// Routes the drive's rewarded requests to one network and keeps the drive's stored keys. The first
// frame takes over what earlier scenes left in the store and writes the drive's own marks; later
// calls raise the in-memory counts and save them.
void RewardGame::awake() { service<AdNetworks>().fan().initialize(); }

void RewardGame::start() {
  Prefs& store = service<Prefs>();
  // Read before the delete, since the member is the only place the value survives.
  menuScene = store.getInt(keys::menuScene);
  store.deleteKey(keys::menuScene);
  ++gameScene;
  store.setInt(keys::gameScene, gameScene);
  store.save();
  getRewardGame = store.getInt(keys::getRewardGame);
  store.deleteKey(keys::getRewardGame);
  // Raised from the member, not from the stored value: with the member at 0 the key becomes 1,
  // whatever it held.
  ++countLoadGame;
  store.setInt(keys::countLoadGame, countLoadGame);
  store.save();
  // Unlike the keys above, this one is kept, so counting goes on across loads: a stored 4 becomes
  // 5 at the next click.
  counterAdLoad = store.getInt(keys::counterAd);
}

void RewardGame::ShowReward() {
  muteAudioCount = true;
  const auto odel = [&] { odelShow->requireComponent<OdelGameRewarded>().ShowOdelReward(); };
  // Switches count only at exactly 1; without a configuration the odel chain is asked.
  const AdInfo* info = AdController::Instance(engine())->GetAdInfo();
  // Order sets the priority: with odelReward and maxOn both 1, odel is asked. When no switch is 1,
  // the last branch asks odel too.
  if (!info || info->odelReward == 1) {
    odel();
  } else if (info->maxOn == 1) {
    maxShow->requireComponent<MaxGameRewarded>().ShowRewardedAd();
  } else if (info->unyBckup == 1) {
    unyShow->requireComponent<AdShower>().ShowRewardedAds();
  } else {
    odel();
  }
  ++panelCount;
}

void RewardGame::countBtnRewardClick() {
  ++counterAdLoad;
  Prefs& store = service<Prefs>();
  store.setInt(keys::counterAd, counterAdLoad);
  store.save();
  log().debug(std::to_string(counterAdLoad));
}

void RewardGame::countPauseGame() {
  getPauseGame = 0;
  Prefs& store = service<Prefs>();
  store.setInt(keys::getPauseGame, 0);
  store.save();
}

void RewardGame::muteAudio() {
  if (panelRewardTime->activeInHierarchy() && muteAudioCount) setAllAudioMuted(engine(), true);
  if (panelCount >= 1) setAllAudioMuted(engine(), false);
}

void RewardGame::references(ReferenceVisitor& v) const {
  v.required("odelShow", odelShow);
  v.required("maxShow", maxShow);
  v.required("unyShow", unyShow);
  v.required("panelRewardTime", panelRewardTime);
}

}  // namespace lh
