// Launch-time services: the push service, the first-launch mark, the momob test suite, and idle
// pangle hooks.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace lh {

class AdsManager : public Behaviour {
 public:
  /// Starts the push-notification service with the app id.
  void start() override;

  void ShowMediationTestSuite();
  /// The first-launch mark: "firstTime" = 0 (no save) the first time, a log line every later time.
  /// It loads no ad.
  void LoadAppOpenAd();

  // Pangle hooks that the game keeps but does not use.
  void LoadOpenAd() {}
  void InitPangleSdk() {}
  void LoadInterstitialAd() {}
  void ShowInterstitialAd() {}
  void LoadRewardedPangle() {}
  void ShowRewardedPangle() {}
};

}  // namespace lh
