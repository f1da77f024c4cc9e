// The network and kind words of the ad commands.
#include "app/scenario/scenario_ad_args.hpp"

#include <string>

namespace lh {

namespace arg {

ArgForm network() {
  std::vector<std::string> names;
  for (AdNetwork each : scriptableAdNetworks()) names.emplace_back(adNetworkName(each));
  return oneOf(std::move(names));
}

ArgForm adKind() {
  std::vector<std::string> names;
  for (AdKind kind : kAdKinds) names.emplace_back(adKindName(kind));
  return oneOf(std::move(names));
}

AdNetwork networkOf(const ScenarioArg& a) {
  return scriptableAdNetworks()[static_cast<std::size_t>(a.choice)];
}
AdKind kindOf(const ScenarioArg& a) { return kAdKinds[static_cast<std::size_t>(a.choice)]; }

}  // namespace arg
}  // namespace lh
