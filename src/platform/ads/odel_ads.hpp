// The odel network: initialised with an app key, serves interstitial and rewarded-video ads to set listeners.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/owner.hpp"

namespace lh {

/// Ad type for initialise and is-loaded, and show style for show.
enum class OdelAdType { Interstitial, RewardedVideo };

class OdelInitListener {
 public:
  virtual ~OdelInitListener() = default;
  /// Empty when the network started without trouble.
  virtual void onInitializationFinished(const std::vector<std::string>& errors) = 0;
};

class OdelRewardedVideoListener {
 public:
  virtual ~OdelRewardedVideoListener() = default;
  virtual void onRewardedVideoLoaded(bool isPrecache) = 0;
  virtual void onRewardedVideoFailedToLoad() = 0;
  virtual void onRewardedVideoShowFailed() = 0;
  virtual void onRewardedVideoShown() = 0;
  virtual void onRewardedVideoClicked() = 0;
  /// `finished`: watched to the end.
  virtual void onRewardedVideoClosed(bool finished) = 0;
  virtual void onRewardedVideoFinished(double amount, const std::string& name) = 0;
  virtual void onRewardedVideoExpired() = 0;
};

class OdelInterstitialListener {
 public:
  virtual ~OdelInterstitialListener() = default;
  virtual void onInterstitialLoaded(bool isPrecache) = 0;
  virtual void onInterstitialFailedToLoad() = 0;
  virtual void onInterstitialShowFailed() = 0;
  virtual void onInterstitialShown() = 0;
  virtual void onInterstitialClosed() = 0;
  virtual void onInterstitialClicked() = 0;
  virtual void onInterstitialExpired() = 0;
};

/// Main thread only. There is one listener per role: setting one replaces the last. Events go to the
/// listener set when they are delivered, later through the main-thread queue.
class OdelAds {
 public:
  virtual ~OdelAds() = default;

  virtual void setRewardedVideoListener(OwnedListener<OdelRewardedVideoListener> listener) = 0;
  virtual void setInterstitialListener(OwnedListener<OdelInterstitialListener> listener) = 0;
  /// Starts serving the given types: the network loads one ad of each by itself, and the next after a show.
  virtual void initialize(const std::string& appKey, const std::vector<OdelAdType>& adTypes,
                          OwnedListener<OdelInitListener> listener) = 0;
  virtual bool isLoaded(OdelAdType type) const = 0;
  virtual void show(OdelAdType style) = 0;
};

}  // namespace lh
