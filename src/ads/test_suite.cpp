// TestSuite: the momob ad inspector.
#include "ads/test_suite.hpp"

#include "platform/ads/ad_networks.hpp"

namespace lh {

void TestSuite::checkInspector() {
  service<AdNetworks>().momob().openAdInspector(*this, [](std::optional<AdError>) {});
}

}  // namespace lh
