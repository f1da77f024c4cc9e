// Argument forms that name the simulated networks and the kinds of ad, shared by the ad commands.
#pragma once

#include <vector>

#include "app/scenario/scenario_args.hpp"
#include "platform/ads/ad_types.hpp"

namespace lh {

/// The networks a script sets up and asks about: the ones that serve ads (fan only initialises).
const std::vector<AdNetwork>& scriptNetworks();

namespace arg {

/// uny|max|odel|momob; `choice` indexes scriptNetworks().
ArgForm network();
/// interstitial|rewarded|appopen|banner; `choice` indexes kAdKinds.
ArgForm adKind();

}  // namespace arg
}  // namespace lh
