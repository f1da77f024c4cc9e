// Printed names of the shared ad words.
#include "platform/ads/ad_types.hpp"

namespace lh {

std::string_view adNetworkName(AdNetwork network) {
  switch (network) {
    case AdNetwork::Uny:
      return "uny";
    case AdNetwork::Max:
      return "max";
    case AdNetwork::Odel:
      return "odel";
    case AdNetwork::Momob:
      return "momob";
    case AdNetwork::Fan:
      return "fan";
  }
  return "?";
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
