// The menu's odel manager: odel ads first, the uny network as the backup; finished videos pay coins.
#pragma once

#include <cstdint>

#include "ads/odel_listeners.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class OdelAdShower : public OdelListeners {
 public:
  /// What ShowOdelBackup shows: a rewarded video first, else an interstitial, else nothing.
  bool backupAdsReward = false;
  bool backupAdsInter = false;
  /// Carries the menu screen (a CoinRewardReceiver).
  Ref<GameObject> coinsUpdate;
  Ref<AudioSource> successUnlock;
  /// Carries the menu's AdShower.
  Ref<GameObject> AdObjUny;
  /// In-memory mirror of "getBackupReward": rewarded requests of this object that went to uny.
  std::int32_t getBackupReward = 0;

  void references(ReferenceVisitor& v) const override;

  /// Screen orientation, listeners, and the network started with the menu and drive app key.
  void start() override;

  /// A rewarded video; without one, uny with "getBackupReward" raised (so uny pays no coins).
  void ShowOdelReward();
  void ShowRewardedAds() { ShowOdelReward(); }
  /// A rewarded video; without one, uny's coin rewarded ad, which pays through "getReward".
  void ShowOdelRewardCoins();
  /// An interstitial; without one, uny's.
  void ShowOdelInter();
  void ShowInterAds() { ShowOdelInter(); }
  void ShowOdelBackup();
  /// Deletes "getBackupReward" (no save).
  void deletedPrefReward();

 private:
  /// The coin reward and the success sound.
  bool payReward() override;
};

}  // namespace lh
