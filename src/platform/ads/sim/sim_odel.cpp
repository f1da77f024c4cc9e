// Odel's listener callbacks from the shared simulation.
#include "platform/ads/sim/sim_odel.hpp"

#include <utility>

namespace lh {
namespace {

// Loads ads by itself, so the game only initialises and shows. A successful initialisation marks
// the slot of each requested type as serving and calls cache(), which loads through the shared
// network and records the result in the slot. play() uses up the loaded ad, passes the listener's
// steps on to the network and calls cache() again once the show has ended or failed. Any type
// other than RewardedVideo is treated as an interstitial.
AdKind kindOf(OdelAdType type) {
  return type == OdelAdType::RewardedVideo ? AdKind::Rewarded : AdKind::Interstitial;
}

// What a finished simulated video pays.
constexpr double kRewardAmount = 1.0;
constexpr const char* kRewardName = "coins";

}  // namespace

void SimOdel::initialize(const std::string& appKey, const std::vector<OdelAdType>& adTypes,
                         OwnedListener<OdelInitListener> listener) {
  net_.initialise(!appKey.empty(), [this, adTypes, listener](const std::optional<AdError>& error) {
    // An empty list of messages tells the listener of success. It hears this before the first
    // loads are requested.
    if (auto* l = listener.get())
      l->onInitializationFinished(error ? std::vector{error->message} : std::vector<std::string>{});
    if (error) return;
    for (OdelAdType type : adTypes) {
      slot(type).serving = true;
      // A type listed twice does no harm: the second call finds the slot loading and returns.
      cache(type);
    }
  });
}

void SimOdel::cache(OdelAdType type) {
  Slot& s = slot(type);
  // The loading flag covers the time between request and answer, when loaded is still false;
  // without it a second call would request a second ad.
  if (!s.serving || s.loaded || s.loading) return;
  s.loading = true;
  net_.load(kindOf(type), {}, [this, type](const std::optional<AdError>& error) {
    // Both flags are set before the listener is told, so isLoaded() is already right and a show
    // started from the loaded event finds the ad.
    slot(type).loading = false;
    slot(type).loaded = !error;
    if (type == OdelAdType::RewardedVideo) {
      if (auto* l = rewarded()) error ? l->onRewardedVideoFailedToLoad() : l->onRewardedVideoLoaded(false);
    } else {
      if (auto* l = interstitial()) error ? l->onInterstitialFailedToLoad() : l->onInterstitialLoaded(false);
    }
  });
}

void SimOdel::show(OdelAdType style) {
  style == OdelAdType::RewardedVideo ? showRewarded() : showInterstitial();
}

void SimOdel::showRewarded() {
  // The steps look the listener up at each event instead of holding the one set when the show
  // began, so a listener replaced during the show gets the remaining events.
  play(OdelAdType::RewardedVideo, {.started =
                                       [this] {
                                         if (auto* l = rewarded()) l->onRewardedVideoShown();
                                       },
                                   .clicked =
                                       [this] {
                                         if (auto* l = rewarded()) l->onRewardedVideoClicked();
                                       },
                                   .ended =
                                       [this](bool completed) {
                                         // Looked up again: paying the reward may destroy the owner.
                                         if (completed) {
                                           // Only a completed video pays, and the reward comes
                                           // before the closed event. A skipped one gets just
                                           // onRewardedVideoClosed(false).
                                           if (auto* l = rewarded())
                                             l->onRewardedVideoFinished(kRewardAmount, kRewardName);
                                         }
                                         if (auto* l = rewarded()) l->onRewardedVideoClosed(completed);
                                       },
                                   .failed =
                                       [this](const AdError&) {
                                         if (auto* l = rewarded()) l->onRewardedVideoShowFailed();
                                       }});
}

void SimOdel::showInterstitial() {
  play(OdelAdType::Interstitial, {.started =
                                      [this] {
                                        if (auto* l = interstitial()) l->onInterstitialShown();
                                      },
                                  .clicked =
                                      [this] {
                                        if (auto* l = interstitial()) l->onInterstitialClicked();
                                      },
                                  .ended =
                                      [this](bool) {
                                        // The closed event carries no flag, so a completed and a
                                        // skipped interstitial look the same to the listener.
                                        if (auto* l = interstitial()) l->onInterstitialClosed();
                                      },
                                  .failed =
                                      [this](const AdError&) {
                                        if (auto* l = interstitial()) l->onInterstitialShowFailed();
                                      }});
}

// The steps ended and failed are called below without a check, so a caller must set both.
void SimOdel::play(OdelAdType type, ShowSteps steps) {
  const AdKind kind = kindOf(type);
  Slot& s = slot(type);
  if (!s.loaded)
    return net_.refuseShow(kind, {AdErrorKind::NotReady, "nothing loaded"}, std::move(steps.failed));
  // Cleared as the show is requested: isLoaded() is false while the ad plays, and a second show in
  // that time is refused as not ready.
  s.loaded = false;
  net_.show(kind, {.started = std::move(steps.started),
                   .clicked = std::move(steps.clicked),
                   .ended =
                       [this, type, ended = std::move(steps.ended)](bool completed) {
                         ended(completed);
                         // The next load starts only after the listener has heard of the end, so
                         // its result cannot arrive before the closed event.
                         cache(type);
                       },
                   .failed =
                       [this, type, failed = std::move(steps.failed)](const AdError& error) {
                         failed(error);
                         cache(type);
                       }});
}

}  // namespace lh
