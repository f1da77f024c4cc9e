// The uny network: a placement-based video-ad SDK with three listener roles passed per call.
#pragma once

#include <string>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/owner.hpp"

namespace lh {

enum class UnyCompletionState { Skipped, Completed, Undetermined };
enum class UnyBannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

/// Exactly one of the two arrives for each initialise request.
class UnyInitListener {
 public:
  virtual ~UnyInitListener() = default;
  virtual void onInitializationComplete() = 0;
  virtual void onInitializationFailed(AdErrorKind error, const std::string& message) = 0;
};

/// One of the two arrives for each load request, for the placement that was asked.
class UnyLoadListener {
 public:
  virtual ~UnyLoadListener() = default;
  virtual void onAdLoaded(const std::string& placementId) = 0;
  virtual void onAdFailedToLoad(const std::string& placementId, AdErrorKind error,
                                const std::string& message) = 0;
};

/// A show gives start, an optional click and then complete; or a failure instead of all three.
class UnyShowListener {
 public:
  virtual ~UnyShowListener() = default;
  virtual void onShowFailure(const std::string& placementId, AdErrorKind error,
                             const std::string& message) = 0;
  virtual void onShowStart(const std::string& placementId) = 0;
  virtual void onShowClick(const std::string& placementId) = 0;
  virtual void onShowComplete(const std::string& placementId, UnyCompletionState state) = 0;
};

/// Main thread only. Every event comes later through the main-thread queue, never inside the call.
class UnyAds {
 public:
  virtual ~UnyAds() = default;

  virtual void initialize(const std::string& gameId, bool testMode,
                          OwnedListener<UnyInitListener> listener) = 0;
  virtual void setBannerPosition(UnyBannerPosition position) = 0;
  virtual void load(const std::string& placementId, OwnedListener<UnyLoadListener> listener) = 0;
  /// A placement that is not loaded (or a network that is not initialised) answers with a show failure.
  virtual void show(const std::string& placementId, OwnedListener<UnyShowListener> listener) = 0;
  virtual void showBanner(const std::string& placementId) = 0;
  /// Hides the banner without destroying it.
  virtual void hideBanner() = 0;
};

}  // namespace lh
