// Fan initialisation: repeated requests are ignored; a failed one may be asked again.
#include "platform/ads/sim/sim_fan.hpp"

namespace lh {

void SimFan::initialize() {
  if (requested_) return;
  requested_ = true;
  net_.initialise(true, [this](const std::optional<AdError>& error) {
    if (error) requested_ = false;
  });
}

}  // namespace lh
