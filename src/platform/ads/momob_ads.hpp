// The momob network: adapter statuses, app-state events, interstitial and app-open ad objects, diagnostics.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/owner.hpp"

namespace lh {

enum class MomobAdapterState { NotReady, Ready };

struct MomobAdapterStatus {
  MomobAdapterState state = MomobAdapterState::NotReady;
  std::string description;
};

/// Adapter name to status, in name order.
using MomobInitStatus = std::map<std::string, MomobAdapterStatus>;

enum class MomobAppState { Foreground, Background };
/// "Foreground" or "Background".
std::string_view momobAppStateName(MomobAppState state);

enum class MomobOrientation { Portrait, LandscapeLeft, LandscapeRight };

/// An ad request. The game asks with no options, so there are none.
struct MomobAdRequest {};

/// An interstitial ad object for one ad unit. Its loads finish later; it may be dropped at any time.
class MomobInterstitial {
 public:
  virtual ~MomobInterstitial() = default;
  virtual void load(const MomobAdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  /// Does nothing unless loaded; an ad shows once.
  virtual void show() = 0;
};

/// What happens to a full-screen ad on screen; unset handlers are skipped.
struct MomobFullScreenHandlers {
  std::function<void()> presented = {};
  std::function<void()> dismissed = {};
  std::function<void(const AdError&)> failedToPresent = {};
};

/// A loaded app-open ad. It shows once; a second show fails to present.
class MomobAppOpenAd {
 public:
  virtual ~MomobAppOpenAd() = default;
  virtual void setFullScreenHandlers(Owner owner, MomobFullScreenHandlers handlers) = 0;
  virtual void show() = 0;
};

/// Main thread only. Every handler runs later through the main-thread queue, never inside the call.
class MomobAds {
 public:
  using InitHandler = std::function<void(const MomobInitStatus&)>;
  using AppStateHandler = std::function<void(MomobAppState)>;
  /// Either an ad (error empty) or an error (ad null).
  using AppOpenLoadHandler =
      std::function<void(std::unique_ptr<MomobAppOpenAd> ad, std::optional<AdError> error)>;
  /// Called when the inspector closes, with an error or none.
  using InspectorClosedHandler = std::function<void(std::optional<AdError>)>;

  virtual ~MomobAds() = default;

  /// The handler is called once per request with every adapter's status.
  virtual void initialize(Owner owner, InitHandler onComplete) = 0;
  /// From then on, called with the new state whenever the app moves between foreground and background.
  virtual void addAppStateHandler(Owner owner, AppStateHandler handler) = 0;
  virtual std::unique_ptr<MomobInterstitial> createInterstitial(const std::string& adUnitId) = 0;
  virtual void loadAppOpenAd(const std::string& adUnitId, MomobOrientation orientation,
                             const MomobAdRequest& request, Owner owner, AppOpenLoadHandler onLoaded) = 0;
  virtual void openAdInspector(Owner owner, InspectorClosedHandler onClosed) = 0;
  virtual void showMediationTestSuite() = 0;
};

}  // namespace lh
