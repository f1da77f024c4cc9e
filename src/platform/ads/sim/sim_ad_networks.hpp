// All simulated networks and the push service behind the AdNetworks bundle, with their profiles and counts.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "platform/ads/ad_networks.hpp"
#include "platform/ads/sim/ad_presenter.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/ads/sim/handler_list.hpp"
#include "platform/ads/sim/sim_ad_profile.hpp"
#include "platform/ads/sim/sim_network.hpp"
#include "platform/ads/sim/sim_uny.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/main_thread_queue.hpp"

namespace lh {

class SimFan;
class SimMax;
class SimMomob;
class SimOdel;
class SimPush;

/// Main thread only. The queue, log and presenter must outlive it; events still queued when it goes
/// are dropped. Deterministic: nothing depends on the wall clock or on chance.
class SimAdNetworks : public AdNetworks, public AdSimulation {
 public:
  SimAdNetworks(MainThreadQueue& queue, Log& log, AdPresenter& presenter);
  ~SimAdNetworks() override;

  UnyAds& uny() override;
  MaxSdk& max() override;
  OdelAds& odel() override;
  MomobAds& momob() override;
  FanAds& fan() override;
  PushService& push() override;
  bool fullScreenAdShowing() const override { return showsUnderWay_ > 0; }

  SimAdProfile& profile(AdNetwork network) override;
  const SimAdProfile& profile(AdNetwork network) const override;
  const SimAdStats& stats(AdNetwork network) const override;
  bool initialised(AdNetwork network) const override;
  bool loaded(AdNetwork network, AdKind kind) const override;

  /// The game's uny placements (from the settings): a placement's kind is what they say it is.
  void setUnyPlacements(UnyPlacements placements);

  /// Called on the main thread whenever a network opens one of its diagnostic screens, while the
  /// owner lives: the state panel that stands in for those screens shows itself.
  using ScreenHandler = std::function<void(AdNetwork, SimScreen)>;
  void addScreenHandler(Owner owner, ScreenHandler handler);
  void setLoadObserver(const SimNetwork::LoadObserver& observer) override;
  /// Replaces every profile from the settings' object (see parseSimAdProfiles). On a bad value it
  /// throws std::runtime_error naming the network and member, and changes nothing.
  void applyProfiles(const nlohmann::json& profiles);

  void setAppForeground(bool foreground) override;
  std::optional<UnyBannerPosition> unyBanner() const override;
  bool pushInitialized() const override;

  SimDecisionHooks& decisionHooks() override { return decisionHooks_; }

 private:
  /// Each network's shared part, and whether it holds an ad of a kind ready (fan never does).
  struct Simulated {
    SimNetwork* network = nullptr;
    std::function<bool(AdKind)> loaded;
  };
  SimNetwork& network(AdNetwork network) const;

  HandlerList<ScreenHandler> screenHandlers_;
  SimDecisionHooks decisionHooks_;
  // Shows of every network from the request to their end; the networks count it.
  int showsUnderWay_ = 0;

  std::unique_ptr<SimUny> uny_;
  std::unique_ptr<SimMax> max_;
  std::unique_ptr<SimOdel> odel_;
  std::unique_ptr<SimMomob> momob_;
  std::unique_ptr<SimFan> fan_;
  std::unique_ptr<SimPush> push_;
  // Indexed by AdNetwork, like kAdNetworkTable.
  std::array<Simulated, kAdNetworks.size()> simulated_;
};

}  // namespace lh
