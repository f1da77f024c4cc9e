// The panel that stands in for the networks' own diagnostic screens (mediation debugger, ad
// inspector, mediation test suite): what each simulated network holds and why an ad did not show,
// and controls that change a network's profile while the game runs.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_network_table.hpp"
#include "platform/ads/sim/sim_ad_networks.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

/// "odel: initialised, shows end complete, latency 0.5 s".
std::string networkStateLine(const SimAdNetworks& ads, AdNetwork network);
/// "rewarded: fill, loaded, 2 shows, 1 completed", then ", last error no_fill (no ad to serve)" once one
/// failed.
std::string kindStateLine(const SimAdNetworks& ads, AdNetwork network, AdKind kind);

/// Needs the SimAdNetworks service. Lives on an object that stays active; `screen` is what it shows.
class AdStatePanel : public Behaviour {
 public:
  Ref<GameObject> screen;
  /// Which network opened which of its screens.
  Ref<Text> title;
  /// One per network of scriptableAdNetworks(), in that order: its state line, and one line per kind
  /// its table row serves.
  struct Column {
    Ref<Text> state;
    std::vector<Ref<Text>> kinds;
  };
  std::vector<Column> columns;

  void references(ReferenceVisitor& v) const override;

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
