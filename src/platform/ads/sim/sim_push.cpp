// Push service start-up, checked for an app id.
#include "platform/ads/sim/sim_push.hpp"

namespace lh {

void SimPush::initialize(const std::string& appId) {
  if (appId.empty()) {
    log_.error("sim push: initialise without an app id");
    return;
  }
  initialized_ = true;
  log_.debug("sim push: initialised");
}

}  // namespace lh
