// The panel that stands in for the networks' own diagnostic screens (mediation debugger, ad
// inspector, mediation test suite): what each simulated network holds and why an ad did not show,
// and controls that change a network's profile while the game runs.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/sim/sim_ad_networks.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

/// The networks the panel lists, in its order, and the kinds of ad each serves the game.
const std::vector<AdNetwork>& statePanelNetworks();
const std::vector<AdKind>& statePanelKinds(AdNetwork network);

/// The state of one network, several lines: initialised or not, its profile's outcome and latency, and
/// per kind the fill, whether an ad is loaded, shows, completions and the last error.
std::string describeNetwork(const SimAdNetworks& ads, AdNetwork network);

/// Needs the SimAdNetworks service. Lives on an object that stays active; `screen` is what it shows.
class AdStatePanel : public Behaviour {
 public:
  Ref<GameObject> screen;
  /// Which network opened which of its screens.
  Ref<Text> title;
  /// One per network of statePanelNetworks(), in that order.
  std::vector<Ref<Text>> networkTexts;

  /// From now on every diagnostic screen a network opens shows this panel.
  void awake() override;
  /// While shown, the figures follow the networks frame by frame.
  void update() override;

  void open(AdNetwork network, SimScreen which);
  void close();
  /// Fill or no fill for the next loads of that kind.
  void toggleFill(AdNetwork network, AdKind kind);
  /// complete, skip, fail, complete, ... for the next shows.
  void cycleOutcome(AdNetwork network);
  /// 0, 0.5, 2 and 5 seconds in turn for the next requests.
  void cycleLatency(AdNetwork network);

 private:
  void refresh();
};

}  // namespace lh
