// The simulated fan network: an initialisation by the profile, asked for once.
#pragma once

#include "platform/ads/fan_ads.hpp"
#include "platform/ads/sim/sim_network.hpp"

namespace lh {

class SimFan : public FanAds {
 public:
  SimFan(MainThreadQueue& queue, AdPresenter& presenter, Log& log)
      : net_(AdNetwork::Fan, queue, presenter, log) {}

  void initialize() override;

  SimNetwork& network() { return net_; }

 private:
  SimNetwork net_;
  // Set by the first request; only a failed initialisation lets the next one through.
  bool requested_ = false;
};

}  // namespace lh
