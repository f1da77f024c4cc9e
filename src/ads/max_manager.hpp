// The menu's max manager: starts the SDK, keeps its units loaded, shows the app-open ad on a resume,
// serves the menu's interstitial and coin rewarded requests, and opens the mediation debugger.
#pragma once

#include <string>

#include "ads/max_rewarded_handlers.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class MaxManager : public MaxRewardedHandlers {
 public:
  /// Carries the menu's AdShower.
  Ref<GameObject> unyShow;
  /// Carries the menu screen (a CoinRewardReceiver).
  Ref<GameObject> coinsUpdate;
  Ref<AudioSource> successUnlock;

  void references(ReferenceVisitor& v) const override;

  /// Registers for the SDK-initialised notification, sets the SDK key and initialises the SDK.
  void start() override;
  /// A resume (false) shows or loads the app-open ad when the configuration's appAdOn is 1.
  void onApplicationPause(bool paused) override;

  /// The max interstitial when one is ready, else uny's.
  void ShowInterstitial();
  /// A ready max rewarded ad pays 1000 coins at once, with the success sound, whatever the player
  /// then does; without one the request goes to uny, which pays through "getReward".
  void ShowRewardedAd();
  /// Shows the app-open ad when one is ready, else loads one; asks nothing of the configuration.
  void ShowAdIfReady();
  /// The network's mediation debugger.
  void MaxDebug();
  void LoadInterstitial();
  void LoadRewardedAd();
  /// An app-open ad closed: the next one loads, so the next resume finds it ready.
  void OnAppOpenDismissedEvent(const std::string& adUnitId, const MaxAdInfo& info);

 protected:
  /// The menu loads again at once after every failure.
  void rewardedLoadFailed() override { LoadRewardedAd(); }

 private:
  /// Every notification, also those that a later initialisation request brings: loads the units,
  /// the app-open one only when none is ready.
  void sdkInitialized();

  // Whether this manager's rewarded and app-open handlers are registered with the network.
  bool handlersRegistered_ = false;
};

}  // namespace lh
