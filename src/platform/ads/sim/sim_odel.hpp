// The simulated odel network: it keeps one ad of each started type loaded by itself, for the set listeners.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ads/odel_ads.hpp"
#include "platform/ads/sim/sim_network.hpp"
#include "platform/engine/object.hpp"

namespace lh {

class SimOdel : public OdelAds {
 public:
  SimOdel(MainThreadQueue& queue, AdPresenter& presenter, Log& log)
      : net_(AdNetwork::Odel, queue, presenter, log) {}

  void setRewardedVideoListener(OwnedListener<OdelRewardedVideoListener> listener) override {
    rewardedListener_ = listener.ref();
  }
  void setInterstitialListener(OwnedListener<OdelInterstitialListener> listener) override {
    interstitialListener_ = listener.ref();
  }
  void initialize(const std::string& appKey, const std::vector<OdelAdType>& adTypes,
                  OwnedListener<OdelInitListener> listener) override;
  bool isLoaded(OdelAdType type) const override { return slot(type).loaded; }
  void show(OdelAdType style) override;

  /// Whether an ad of `kind` (interstitial or rewarded) is loaded and waiting.
  bool hasLoaded(AdKind kind) const {
    if (kind == AdKind::Interstitial) return slot(OdelAdType::Interstitial).loaded;
    return kind == AdKind::Rewarded && slot(OdelAdType::RewardedVideo).loaded;
  }

  SimNetwork& network() { return net_; }

 private:
  struct Slot {
    bool serving = false;
    bool loaded = false;
    bool loading = false;
  };
  Slot& slot(OdelAdType type) { return slots_[static_cast<std::size_t>(type)]; }
  const Slot& slot(OdelAdType type) const { return slots_[static_cast<std::size_t>(type)]; }
  OdelRewardedVideoListener* rewarded() const { return rewardedListener_.tryGet(); }
  OdelInterstitialListener* interstitial() const { return interstitialListener_.tryGet(); }
  /// Starts the automatic load of `type` unless one is loaded or on the way.
  void cache(OdelAdType type);
  void showRewarded();
  void showInterstitial();
  /// Plays the loaded ad of `type` with the listener's `steps`, then loads the next; nothing loaded fails.
  void play(OdelAdType type, ShowSteps steps);

  SimNetwork net_;
  std::array<Slot, 2> slots_;
  Ref<OdelRewardedVideoListener> rewardedListener_;
  Ref<OdelInterstitialListener> interstitialListener_;
};

}  // namespace lh
