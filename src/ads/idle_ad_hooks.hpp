// Ad hooks of the fan and pangle networks and of request, load and show steps the game does not take.
// Scenes may hold them and controls may call them, any number of times: none of them does anything,
// except that a FANManager asks the fan network to initialise when it is created.
#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"

namespace lh {

class FANManager : public Behaviour {
 public:
  void awake() override;

  void initAudience() {}
  void ShowBanner() {}
  void HideSmartBanner() {}
  void LoadInterstitial() {}
  void ShowInterstitial() {}
  void LoadRewardedVideo() {}
  void ShowRewardedVideo() {}
  void ShowRewardedWhenInitialized() {}
  void ChangePosition() {}
};

class IntersGame : public Behaviour {
 public:
  void ShowInter() {}
};

/// The slot id is ignored; no part of the game makes one.
class InterstitialAdController {
 public:
  explicit InterstitialAdController(const std::string& /*slotId*/) {}
  void LoadInterstitialAd() {}
  void ShowInterstitialAd() {}
  void DestroyInterstitialAd() {}
};

/// The slot id is ignored.
class RewardController : public Behaviour {
 public:
  explicit RewardController(const std::string& /*slotId*/) {}
  void LoadRewardAd() {}
  void ShowRewardAd() {}
  void DestroyRewardAd() {}
};

/// No part of the game makes one.
class AppOpenAdController {
 public:
  void LoadAppOpenAd() {}
  void ShowAppOpenAd() {}
  void DestroyAd() {}
};

/// Class-wide hooks only; slot ids are ignored and the constants are read by nothing.
class PAGExampleController {
 public:
  PAGExampleController() = delete;

  static inline const std::string ADAppID = "5000000";
  static inline const std::string InterstitialSlotId = "980000001";
  static inline const std::string RewardedSlotId = "980000002";
  static inline const std::string AppOpenSlotId = "980000003";

  static void Init() {}
  static void LoadInterstitialAd(const std::string& /*slotId*/) {}
  static void ShowInterstitialAd() {}
  static void LoadRewardAd(const std::string& /*slotId*/) {}
  static void ShowRewardAd() {}
  static void LoadAndShowAppOpenAd(const std::string& /*slotId*/) {}
};

class BannerAdm : public Behaviour {};

}  // namespace lh
