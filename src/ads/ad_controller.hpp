// The one long-lived ad controller: fetches the remote configuration and drives the uny network.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ads/ad_info.hpp"
#include "platform/ads/uny_ads.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"

namespace lh {

class AdController : public Behaviour,
                     public UnyInitListener,
                     public UnyLoadListener,
                     public UnyShowListener {
 public:
  /// The engine's live controller; empty until the first one wakes, and again once it is destroyed.
  static Ref<AdController>& Instance(Engine& engine);

  std::string jsonLink;
  std::string _androidGameId;
  std::string _androidAdUnitId_Banner = "Banner_Android";
  std::string _androidAdUnitId_Interstitial = "Interstitial_Android";
  std::string _androidAdUnitId_Rewarded = "Rewarded_Android";
  std::string _gameId;
  std::string _adUnitId_Banner;
  std::string _adUnitId_Interstitial;
  std::string _adUnitId_Rewarded;

  std::int32_t getReward = 0;
  std::int32_t getRewardShow = 0;
  std::int32_t menuScene = 0;
  std::int32_t gameScene = 0;
  std::int32_t getBackupReward = 0;
  std::int32_t getRewardGame = 0;

  Ref<AudioSource> successUnlock;
  Ref<GameObject> NoAdsDialogCanvas;

  void references(ReferenceVisitor& v) const override;

  void awake() override;

  /// The configuration now; null until a fetch has delivered a record.
  const AdInfo* GetAdInfo() const { return adInfo ? &*adInfo : nullptr; }
  /// Fetches the document at `jsonLink` and hands the record (or nothing) to `retrievedAdInfo`.
  Routine FetchAdInfo(std::function<void(std::optional<AdInfo>)> retrievedAdInfo);

  void ShowInterstitialAd();
  void ShowRewardedAd();
  void ShowBannerAd();
  void HideBannerAd();

  void onInitializationComplete() override;
  void onInitializationFailed(AdErrorKind error, const std::string& message) override;
  void onAdLoaded(const std::string& placementId) override;
  void onAdFailedToLoad(const std::string& placementId, AdErrorKind error,
                        const std::string& message) override;
  void onShowFailure(const std::string& placementId, AdErrorKind error, const std::string& message) override;
  void onShowStart(const std::string& placementId) override;
  void onShowClick(const std::string& placementId) override;
  void onShowComplete(const std::string& placementId, UnyCompletionState state) override;

 private:
  void InitializeAds();
  void LoadInterstitial();
  void LoadRewarded();
  bool showAllowed() const { return adInfo && adInfo->showAd == 1; }
  void rewardedCompleted();
  // A placement's load has answered: the next request may go out.
  void loadAnswered(const std::string& placementId);

  std::optional<AdInfo> adInfo;
  // A load of the placement is under way. Every answer and every show asks for the next load, so a
  // request made meanwhile would start a second chain of retries beside the first.
  bool interstitialLoading_ = false;
  bool rewardedLoading_ = false;
};

}  // namespace lh
