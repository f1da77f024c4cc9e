// Fan initialisation: repeated requests are ignored; a failed one may be asked again.
#include "platform/ads/sim/sim_fan.hpp"

namespace lh {

void SimFan::initialize() {
  if (state_ != State::Idle) return;
  state_ = State::Initializing;
  net_.initialise(true, [this](const std::optional<AdError>& error) {
    state_ = error ? State::Idle : State::Initialized;
  });
}

}  // namespace lh
