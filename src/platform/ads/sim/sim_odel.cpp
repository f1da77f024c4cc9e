// Odel's listener callbacks from the shared simulation.
#include "platform/ads/sim/sim_odel.hpp"

namespace lh {
namespace {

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
    if (!error) {
      for (OdelAdType type : adTypes) slot(type).serving = true;
    }
    if (auto* l = listener.get())
      l->onInitializationFinished(error ? std::vector{error->message} : std::vector<std::string>{});
    if (error) return;
    for (OdelAdType type : adTypes) cache(type);
  });
}

void SimOdel::cache(OdelAdType type) {
  Slot& s = slot(type);
  if (!s.serving || s.loaded || s.loading) return;
  s.loading = true;
  net_.load(kindOf(type), [this, type](const std::optional<AdError>& error) {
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
  auto failed = [this](const AdError&) {
    if (auto* l = rewarded()) l->onRewardedVideoShowFailed();
  };
  Slot& s = slot(OdelAdType::RewardedVideo);
  if (!s.loaded) return net_.refuseShow(AdKind::Rewarded, {AdErrorKind::NotReady, "nothing loaded"}, failed);
  s.loaded = false;
  net_.show(AdKind::Rewarded, {.started =
                                   [this] {
                                     if (auto* l = rewarded()) l->onRewardedVideoShown();
                                   },
                               .clicked =
                                   [this] {
                                     if (auto* l = rewarded()) l->onRewardedVideoClicked();
                                   },
                               .ended =
                                   [this](bool completed) {
                                     if (completed) {
                                       if (auto* l = rewarded())
                                         l->onRewardedVideoFinished(kRewardAmount, kRewardName);
                                     }
                                     if (auto* l = rewarded()) l->onRewardedVideoClosed(completed);
                                     cache(OdelAdType::RewardedVideo);
                                   },
                               .failed =
                                   [this, failed](const AdError& error) {
                                     failed(error);
                                     cache(OdelAdType::RewardedVideo);
                                   }});
}

void SimOdel::showInterstitial() {
  auto failed = [this](const AdError&) {
    if (auto* l = interstitial()) l->onInterstitialShowFailed();
  };
  Slot& s = slot(OdelAdType::Interstitial);
  if (!s.loaded)
    return net_.refuseShow(AdKind::Interstitial, {AdErrorKind::NotReady, "nothing loaded"}, failed);
  s.loaded = false;
  net_.show(AdKind::Interstitial, {.started =
                                       [this] {
                                         if (auto* l = interstitial()) l->onInterstitialShown();
                                       },
                                   .clicked =
                                       [this] {
                                         if (auto* l = interstitial()) l->onInterstitialClicked();
                                       },
                                   .ended =
                                       [this](bool) {
                                         if (auto* l = interstitial()) l->onInterstitialClosed();
                                         cache(OdelAdType::Interstitial);
                                       },
                                   .failed =
                                       [this, failed](const AdError& error) {
                                         failed(error);
                                         cache(OdelAdType::Interstitial);
                                       }});
}

}  // namespace lh
