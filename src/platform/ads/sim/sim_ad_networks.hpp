// All simulated networks and the push service behind the AdNetworks bundle, with their profiles and counts.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "platform/ads/ad_networks.hpp"
#include "platform/ads/sim/ad_presenter.hpp"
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
class SimAdNetworks : public AdNetworks {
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

  /// Changes apply from the next request on; requests under way keep what they started with.
  SimAdProfile& profile(AdNetwork network);
  const SimAdProfile& profile(AdNetwork network) const;
  const SimAdStats& stats(AdNetwork network) const;
  /// Whether the network initialised, and whether it holds an ad of `kind` ready to show now.
  bool initialised(AdNetwork network) const;
  bool loaded(AdNetwork network, AdKind kind) const;

  /// The game's uny placements (from the settings): a placement's kind is what they say it is.
  void setUnyPlacements(UnyPlacements placements);

  /// Called on the main thread whenever a network opens one of its diagnostic screens, while the
  /// owner lives: the state panel that stands in for those screens shows itself.
  using ScreenHandler = std::function<void(AdNetwork, SimScreen)>;
  void addScreenHandler(Owner owner, ScreenHandler handler);
  /// Told of every network's every load request as it is made (tests watch how often the game
  /// asks); an empty function stops the reports.
  void setLoadObserver(const SimNetwork::LoadObserver& observer);
  /// Replaces every profile from the settings' object (see parseSimAdProfiles). On a bad value it
  /// throws std::runtime_error naming the network and member, and changes nothing.
  void applyProfiles(const nlohmann::json& profiles);

  /// The app went to the background (false) or came back (true); momob's app-state handlers hear of it.
  void setAppForeground(bool foreground);
  /// Where the uny banner is on screen, or nothing while it is hidden.
  std::optional<UnyBannerPosition> unyBanner() const;
  bool pushInitialized() const;

  /// Watches or replaces every network's decisions (a recorder, a replay); see SimDecisionHooks.
  SimDecisionHooks& decisionHooks() { return decisionHooks_; }

 private:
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
};

}  // namespace lh
