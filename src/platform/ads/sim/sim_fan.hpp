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

  bool initialized() const { return state_ == State::Initialized; }
  SimNetwork& network() { return net_; }

 private:
  enum class State { Idle, Initializing, Initialized };
  SimNetwork net_;
  State state_ = State::Idle;
};

}  // namespace lh
