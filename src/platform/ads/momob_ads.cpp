// Printed names of the momob app states.
#include "platform/ads/momob_ads.hpp"

namespace lh {

std::string_view momobAppStateName(MomobAppState state) {
  return state == MomobAppState::Foreground ? "Foreground" : "Background";
}

}  // namespace lh
