// The simulated momob network: adapter statuses from the profile, app-state changes, ad objects, diagnostics.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/ads/momob_ads.hpp"
#include "platform/ads/sim/handler_list.hpp"
#include "platform/ads/sim/sim_network.hpp"

namespace lh {

/// Ad objects it hands out must not outlive it.
class SimMomob : public MomobAds {
 public:
  SimMomob(MainThreadQueue& queue, AdPresenter& presenter, Log& log)
      : net_(AdNetwork::Momob, queue, presenter, log) {}

  void initialize(Owner owner, InitHandler onComplete) override;
  void addAppStateHandler(Owner owner, AppStateHandler handler) override;
  std::unique_ptr<MomobInterstitial> createInterstitial(const std::string& adUnitId) override;
  void loadAppOpenAd(const std::string& adUnitId, MomobOrientation orientation, const MomobAdRequest& request,
                     Owner owner, AppOpenLoadHandler onLoaded) override;
  void openAdInspector(Owner owner, InspectorClosedHandler onClosed) override;
  void showMediationTestSuite() override;

  /// The app moved to the foreground or the background; handlers hear of a change only. The app starts
  /// in the foreground.
  void changeAppState(MomobAppState state);

  /// Whether an ad object of `kind` that it handed out holds a loaded ad now.
  bool hasLoaded(AdKind kind) const { return held_[static_cast<std::size_t>(kind)] > 0; }

  SimNetwork& network() { return net_; }

 private:
  SimNetwork net_;
  // Loaded ads held by live ad objects, by kind.
  std::array<int, kAdKinds.size()> held_{};
  HandlerList<AppStateHandler> appStateHandlers_;
  MomobAppState appState_ = MomobAppState::Foreground;
};

}  // namespace lh
