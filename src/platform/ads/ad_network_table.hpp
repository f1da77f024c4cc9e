// One row per ad network: what the game, the simulation's panel, scripts and the economy checks need
// to know of it. Whatever walks "every network" walks this table.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/ads/ad_types.hpp"

namespace lh {

/// When a network's rewarded ad pays the player.
enum class RewardMoment {
  /// It serves no rewarded ads.
  Never,
  /// Once the ad was watched to the end.
  AtCompletion,
  /// As soon as the game asks to show it, before the player could watch it.
  AtRequest
};

struct AdNetworkRow {
  AdNetwork network;
  /// What logs, settings profiles, scripts and reports call it.
  std::string_view name;
  /// The kinds of ad it serves the game, in the order the state panel lists them.
  std::span<const AdKind> kinds;
  /// Scripts set it up and ask about it; the state panel shows it. Fan only initialises.
  bool scriptable;
  RewardMoment pays;
  /// Reports name its ads by the placements the settings give it, not by kind.
  bool placementsNamed;
};

namespace adnetwork_kinds {
inline constexpr std::array uny{AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner};
inline constexpr std::array max{AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen};
inline constexpr std::array odel{AdKind::Interstitial, AdKind::Rewarded};
inline constexpr std::array momob{AdKind::Interstitial, AdKind::AppOpen};
}  // namespace adnetwork_kinds

/// Indexed by AdNetwork.
inline constexpr std::array<AdNetworkRow, kAdNetworks.size()> kAdNetworkTable{{
    {AdNetwork::Uny, "uny", adnetwork_kinds::uny, true, RewardMoment::AtCompletion, true},
    {AdNetwork::Max, "max", adnetwork_kinds::max, true, RewardMoment::AtRequest, false},
    {AdNetwork::Odel, "odel", adnetwork_kinds::odel, true, RewardMoment::AtCompletion, false},
    {AdNetwork::Momob, "momob", adnetwork_kinds::momob, true, RewardMoment::Never, false},
    {AdNetwork::Fan, "fan", {}, false, RewardMoment::Never, false},
}};

/// The scriptable networks in table order: the ones scripts name and the state panel shows.
const std::vector<AdNetwork>& scriptableAdNetworks();

constexpr const AdNetworkRow& adNetworkRow(AdNetwork network) {
  return kAdNetworkTable[static_cast<std::size_t>(network)];
}

constexpr bool tableFollowsEnum() {
  for (std::size_t i = 0; i < kAdNetworks.size(); ++i)
    if (kAdNetworkTable[i].network != kAdNetworks[i]) return false;
  return true;
}
static_assert(tableFollowsEnum(), "kAdNetworkTable is indexed by AdNetwork: one row per network, in order");

constexpr bool rowsAgree() {
  for (const AdNetworkRow& row : kAdNetworkTable) {
    bool rewarded = false;
    for (AdKind kind : row.kinds) rewarded = rewarded || kind == AdKind::Rewarded;
    // A script or the panel has nothing to set or show for a network that serves no ads; a network
    // that pays serves rewarded ads.
    if (row.scriptable == row.kinds.empty()) return false;
    if ((row.pays != RewardMoment::Never) != rewarded) return false;
  }
  return true;
}
static_assert(rowsAgree(),
              "kAdNetworkTable: scriptable rows serve ads, and the rows that pay serve rewarded ones");

}  // namespace lh
