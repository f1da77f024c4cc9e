// How a simulated network behaves: initialisation, fill, timing and how its shows end; read from JSON.
#pragma once

#include <array>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/sim/ad_presenter.hpp"

namespace lh {

struct SimAdProfile {
  bool initSucceeds = true;
  /// What a failed initialisation reports.
  AdError initError{AdErrorKind::InternalError, "simulated initialisation failure"};
  /// Real seconds from a request to its answer (initialise, load, inspector); typically 0.5.
  double loadLatencySeconds = 0.5;
  ShowOutcome showOutcome = ShowOutcome::Completed;
  /// Real seconds an ad runs; typically 3.
  double showSeconds = 3.0;
  /// Whether the player clicks the ad during each show.
  bool clickDuringShow = false;
  /// Momob only: adapter name to ready. A failed initialisation reports every adapter not ready.
  std::map<std::string, bool> adapters{{"sim", true}};

  bool fills(AdKind kind) const { return fill_[static_cast<std::size_t>(kind)]; }
  void setFill(AdKind kind, bool fills) { fill_[static_cast<std::size_t>(kind)] = fills; }

 private:
  std::array<bool, 4> fill_{true, true, true, true};
};

/// How shows end, in the words that settings profiles and scenario scripts share: "complete", "skip",
/// "fail". (Log lines print showOutcomeName instead.)
std::string_view showOutcomeWord(ShowOutcome outcome);
/// How initialisation ends, in the same words: it completes or it fails.
inline constexpr std::string_view kInitCompleteWord = "complete";
inline constexpr std::string_view kInitFailWord = "fail";

/// Every network's profile from an object keyed "uny", "max", "odel", "momob", "fan"; a network left
/// out (or a null document) gets the defaults. Every member of a network's object is optional:
///   "init": "complete" | "fail", "initError": error kind name, "initMessage": text,
///   "fill": {"interstitial" | "rewarded" | "appopen" | "banner": "fill" | "nofill"},
///   "loadLatency": seconds >= 0, "showOutcome": "complete" | "skip" | "fail",
///   "showLength": seconds >= 0, "click": bool, "adapters": {name: "ready" | "not_ready"}.
/// Throws std::runtime_error naming the network and the member ("ad profile uny.loadLatency: ..."),
/// and for an unknown network.
std::map<AdNetwork, SimAdProfile> parseSimAdProfiles(const nlohmann::json& profiles);

}  // namespace lh
