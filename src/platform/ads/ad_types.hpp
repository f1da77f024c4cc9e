// Words every ad network shares: the networks, the kinds of ad, and what went wrong.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lh {

/// The ad networks the game talks to (the push service is not one).
enum class AdNetwork { Uny, Max, Odel, Momob, Fan };
inline constexpr std::array kAdNetworks{AdNetwork::Uny, AdNetwork::Max, AdNetwork::Odel, AdNetwork::Momob,
                                        AdNetwork::Fan};

/// What kind of ad a load or show is about.
enum class AdKind { Interstitial, Rewarded, AppOpen, Banner };
inline constexpr std::array kAdKinds{AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen, AdKind::Banner};

/// Why a network could not initialise, load or show. Names are what the game prints.
enum class AdErrorKind {
  InternalError,
  InvalidArgument,
  NotInitialized,
  NoFill,
  NotReady,
  ShowFailed,
  NetworkError
};
inline constexpr std::array kAdErrorKinds{AdErrorKind::InternalError,  AdErrorKind::InvalidArgument,
                                          AdErrorKind::NotInitialized, AdErrorKind::NoFill,
                                          AdErrorKind::NotReady,       AdErrorKind::ShowFailed,
                                          AdErrorKind::NetworkError};

struct AdError {
  AdErrorKind kind = AdErrorKind::InternalError;
  /// Plain text for the log; never carries keys or ids.
  std::string message;
};

/// "uny", "max", "odel", "momob", "fan".
std::string_view adNetworkName(AdNetwork network);
/// "interstitial", "rewarded", "appopen", "banner".
std::string_view adKindName(AdKind kind);
/// "internal_error", "invalid_argument", "not_initialized", "no_fill", "not_ready", "show_failed",
/// "network_error".
std::string_view adErrorKindName(AdErrorKind kind);

/// The one of `choices` printed as `name` by `nameOf`, if any: names read back from settings and scripts.
template <class E, std::size_t N, class NameOf>
std::optional<E> byName(const std::array<E, N>& choices, NameOf nameOf, std::string_view name) {
  for (E e : choices) {
    if (nameOf(e) == name) return e;
  }
  return std::nullopt;
}

}  // namespace lh
