// What a simulated network decided for one request, and the hooks that watch or replace those decisions.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/sim/ad_presenter.hpp"

namespace lh {

struct SimDecision {
  enum class Type { Init, Load, Show };
  Type type = Type::Load;
  AdNetwork network = AdNetwork::Uny;
  /// Loads and shows; an initialisation leaves it as it is.
  AdKind kind = AdKind::Interstitial;
  /// Init and load: why it failed; empty for an initialisation that succeeded or a load that filled.
  std::optional<AdError> error;
  /// Init and load: real seconds from the request to its answer.
  double latencySeconds = 0.0;
  /// Show: how it ended.
  ShowOutcome outcome = ShowOutcome::Completed;
  /// Show: real seconds the ad was to run once on screen, as handed to the presenter.
  double lengthSeconds = 0.0;
  /// Show, as told to `decided` only: real seconds the ad was on screen, from reaching it to its
  /// end (0 for a show that failed before reaching the screen).
  double shownSeconds = 0.0;
  /// Show: whether the player clicked the ad.
  bool click = false;
};

/// Shared by every simulated network of a bundle; main thread only.
struct SimDecisionHooks {
  /// Told of every decision with its request's number (requests are numbered from 0 across all
  /// networks, in the order they are made): initialisations and loads as they are requested, shows
  /// once the presenter has answered, with the outcome it reported.
  std::function<void(std::uint64_t request, const SimDecision& decision)> decided;
  /// When set, asked for each request's decision in place of the profile: `proposed` is what the
  /// profile (or the network's own refusal) would do; nullopt keeps it.
  std::function<std::optional<SimDecision>(std::uint64_t request, const SimDecision& proposed)> source;
  /// Told whenever the app is said to go to the background (false) or come back (true).
  std::function<void(bool foreground)> appForeground;
  std::uint64_t nextRequest = 0;
};

}  // namespace lh
