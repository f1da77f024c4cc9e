// What tests, scripts, replays, the monkey and the window may do with the simulated networks: read
// and change their profiles, read their counts, and tell them of the app's state. Building the
// networks and the screens that stand in for their own stay with the bundle.
#pragma once

#include <optional>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/sim/sim_ad_profile.hpp"
#include "platform/ads/sim/sim_decisions.hpp"
#include "platform/ads/sim/sim_network.hpp"
#include "platform/ads/uny_ads.hpp"

namespace lh {

/// Main thread only.
class AdSimulation {
 public:
  virtual ~AdSimulation() = default;

  /// Changes apply from the next request on; requests under way keep what they started with.
  virtual SimAdProfile& profile(AdNetwork network) = 0;
  virtual const SimAdProfile& profile(AdNetwork network) const = 0;
  virtual const SimAdStats& stats(AdNetwork network) const = 0;
  /// Whether the network initialised, and whether it holds an ad of `kind` ready to show now.
  virtual bool initialised(AdNetwork network) const = 0;
  virtual bool loaded(AdNetwork network, AdKind kind) const = 0;

  /// Told of every network's every load request as it is made (tests watch how often the game
  /// asks); an empty function stops the reports.
  virtual void setLoadObserver(const SimNetwork::LoadObserver& observer) = 0;
  /// The app went to the background (false) or came back (true); momob's app-state handlers hear of it.
  virtual void setAppForeground(bool foreground) = 0;
  /// Where the uny banner is on screen, or nothing while it is hidden.
  virtual std::optional<UnyBannerPosition> unyBanner() const = 0;
  virtual bool pushInitialized() const = 0;

  /// Watches or replaces every network's decisions (a recorder, a replay); see SimDecisionHooks.
  virtual SimDecisionHooks& decisionHooks() = 0;
};

}  // namespace lh
