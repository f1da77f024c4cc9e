// The max network: a mediation SDK keyed by an SDK key, with network-wide notifications.
#pragma once

#include <functional>
#include <string>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/owner.hpp"

namespace lh {

enum class MaxAdFormat { Interstitial, Rewarded, AppOpen };

/// What the SDK-initialised notification carries.
struct MaxSdkConfiguration {
  bool isSuccessfullyInitialized = false;
};

/// The ad a notification is about.
struct MaxAdInfo {
  std::string adUnitId;
  std::string networkName;
  /// What the impression earned, in US dollars.
  double revenue = 0.0;
};

struct MaxReward {
  std::string label;
  int amount = 0;
};

/// The network-wide rewarded notifications; every registered listener receives each of them.
class MaxRewardedListener {
 public:
  virtual ~MaxRewardedListener() = default;
  virtual void onRewardedAdLoaded(const std::string& adUnitId, const MaxAdInfo& info) = 0;
  /// `error.kind` is the error code.
  virtual void onRewardedAdLoadFailed(const std::string& adUnitId, const AdError& error) = 0;
  virtual void onRewardedAdDisplayFailed(const std::string& adUnitId, const AdError& error,
                                         const MaxAdInfo& info) = 0;
  virtual void onRewardedAdDisplayed(const std::string& adUnitId, const MaxAdInfo& info) = 0;
  virtual void onRewardedAdClicked(const std::string& adUnitId, const MaxAdInfo& info) = 0;
  virtual void onRewardedAdHidden(const std::string& adUnitId, const MaxAdInfo& info) = 0;
  virtual void onRewardedAdReceivedReward(const std::string& adUnitId, const MaxReward& reward,
                                          const MaxAdInfo& info) = 0;
  virtual void onRewardedAdRevenuePaid(const std::string& adUnitId, const MaxAdInfo& info) = 0;
};

/// Main thread only. Notifications come later through the main-thread queue, never inside the call.
class MaxSdk {
 public:
  using SdkInitializedHandler = std::function<void(const MaxSdkConfiguration&)>;
  using AppOpenHiddenHandler = std::function<void(const std::string& adUnitId, const MaxAdInfo&)>;

  virtual ~MaxSdk() = default;

  virtual void addSdkInitializedHandler(Owner owner, SdkInitializedHandler handler) = 0;
  virtual void setSdkKey(const std::string& sdkKey) = 0;
  /// Without a list of ad units. Every request delivers the SDK-initialised notification again.
  virtual void initializeSdk() = 0;

  virtual void loadAd(MaxAdFormat format, const std::string& adUnitId) = 0;
  /// True when an ad of that unit can be shown now; units are shared by every caller.
  virtual bool isAdReady(MaxAdFormat format, const std::string& adUnitId) const = 0;
  /// Shows with no placement and no custom data.
  virtual void showAd(MaxAdFormat format, const std::string& adUnitId) = 0;

  /// The network's own diagnostic screen.
  virtual void showMediationDebugger() = 0;

  virtual void addRewardedListener(OwnedListener<MaxRewardedListener> listener) = 0;
  virtual void addAppOpenHiddenHandler(Owner owner, AppOpenHiddenHandler handler) = 0;
};

}  // namespace lh
