// The privacy-policy link.
#include "menu/policy.hpp"

#include <gtest/gtest.h>

#include "support/script_fixture.hpp"

namespace lh {
namespace {

using PolicyLink = test::ScriptFixture;

// Adds a lone Policy component, presses its button once and expects exactly one opened link, the
// privacy page from the settings.
TEST_F(PolicyLink, OpensTheSuppliedPrivacyPage) {
  Policy* policy = nullptr;
  engine.build([&] { policy = &object("Policy").addComponent<Policy>(); });
  policy->btnPolicyWeb();
  EXPECT_EQ(device->openedLinks(), std::vector<std::string>{settings->privacyPolicyLink});
}

}  // namespace
}  // namespace lh
