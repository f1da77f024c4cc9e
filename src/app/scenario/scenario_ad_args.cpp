// The network and kind words of the ad commands.
#include "app/scenario/scenario_ad_args.hpp"

#include <string>

namespace lh {

const std::vector<AdNetwork>& scriptNetworks() {
  static const std::vector<AdNetwork> networks{AdNetwork::Uny, AdNetwork::Max, AdNetwork::Odel,
                                               AdNetwork::Momob};
  return networks;
}

namespace arg {

ArgForm network() {
  std::vector<std::string> names;
  for (AdNetwork each : scriptNetworks()) names.emplace_back(adNetworkName(each));
  return oneOf(std::move(names));
}

ArgForm adKind() {
  std::vector<std::string> names;
  for (AdKind kind : kAdKinds) names.emplace_back(adKindName(kind));
  return oneOf(std::move(names));
}

}  // namespace arg
}  // namespace lh
