// Focus and minimising told to the game as a phone tells an app: each change once, in order.
#include "desktop/app_lifecycle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lh {
namespace {

TEST(AppLifecycle, MinimisingGoesToTheBackgroundAndRestoringComesBackEachOnce) {
  std::vector<std::string> calls;
  AppLifecycle app({[&](bool on) { calls.push_back(on ? "focus" : "blur"); },
                    [&](bool on) { calls.push_back(on ? "pause" : "resume"); },
                    [&](bool on) { calls.push_back(on ? "foreground" : "background"); }});
  app.focusLost();
  app.focusLost();
  app.minimised();
  app.minimised();
  EXPECT_TRUE(app.background());
  app.restored();
  app.restored();
  app.focusGained();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"blur", "pause", "background", "foreground", "resume", "focus"}));

  calls.clear();
  app.minimised();
  EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "background"}))
      << "minimised without losing focus first: the focus goes too";
}

}  // namespace
}  // namespace lh
