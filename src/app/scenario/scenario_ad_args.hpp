// Argument forms that name the simulated networks and the kinds of ad, shared by the ad commands.
#pragma once

#include <vector>

#include "app/scenario/scenario_args.hpp"
#include "platform/ads/ad_network_table.hpp"

namespace lh {

namespace arg {

/// uny|max|odel|momob; `choice` indexes scriptableAdNetworks().
ArgForm network();
/// interstitial|rewarded|appopen|banner; `choice` indexes kAdKinds.
ArgForm adKind();

/// The network and the kind a line's network() and adKind() arguments chose.
AdNetwork networkOf(const ScenarioArg& a);
AdKind kindOf(const ScenarioArg& a);

}  // namespace arg
}  // namespace lh
