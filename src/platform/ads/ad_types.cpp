// Printed names of the shared ad words.
#include "platform/ads/ad_types.hpp"

#include "platform/ads/ad_network_table.hpp"

namespace lh {

// Turns enum values into the fixed words that logs, settings and scripts share: network names come
// from the network table, the others from the switches here. When byName is given one of these
// functions it matches against the same words, so changing a word also changes what is accepted.
std::string_view adNetworkName(AdNetwork network) { return adNetworkRow(network).name; }

const std::vector<AdNetwork>& scriptableAdNetworks() {
  // Built from the table on the first call and kept afterwards, so the returned reference stays
  // valid.
  static const std::vector<AdNetwork> networks = [] {
    std::vector<AdNetwork> scriptable;
    for (const AdNetworkRow& row : kAdNetworkTable)
      if (row.scriptable) scriptable.push_back(row.network);
    return scriptable;
  }();
  return networks;
}

std::string_view adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::AppOpen:
      return "appopen";
    case AdKind::Banner:
      return "banner";
  }
  // Reached only by a value outside the enum.
  return "?";
}

std::string_view adErrorKindName(AdErrorKind kind) {
  switch (kind) {
    case AdErrorKind::InternalError:
      return "internal_error";
    case AdErrorKind::InvalidArgument:
      return "invalid_argument";
    case AdErrorKind::NotInitialized:
      return "not_initialized";
    case AdErrorKind::NoFill:
      return "no_fill";
    case AdErrorKind::NotReady:
      return "not_ready";
    case AdErrorKind::ShowFailed:
      return "show_failed";
    case AdErrorKind::NetworkError:
      return "network_error";
  }
  return "?";
}

}  // namespace lh
