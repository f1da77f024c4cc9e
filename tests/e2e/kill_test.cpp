// The real program killed mid-run: what it bought a few seconds earlier is in the store.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/store/prefs.hpp"
#include "running_game.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

using namespace std::chrono_literals;

// Buys truck 3 in the garage, then runs frames until it is killed; nothing after the purchase saves.
// Scenario frames run as fast as they can, not on the wall clock, so the test itself waits the two
// seconds of real time between the purchase and the kill.
constexpr const char* kScript = R"(frames 5
press Canvas/MenuDialog/PlayButton
press Canvas/GarageDialog/RightButton
press Canvas/GarageDialog/RightButton
press Canvas/GarageDialog/RightButton
press Canvas/GarageDialog/BuyButton3
expect pref coinsReward == 19000
expect pref carpurchased3 == 1
frames 1000000000
)";
constexpr const char* kLastCommand = "> frames 1000000000";

TEST(KilledGameTest, APurchaseFollowedByTwoSecondsOfFramesSurvivesSigkill) {
  test::TempDir dir;
  const auto script = dir / "buy_then_run.scenario";
  std::ofstream(script) << kScript;

  test::RunningGame game((dir / "data").string(), script.string());
  ASSERT_TRUE(game.waitForLine(kLastCommand, 60s)) << game.output();
  EXPECT_EQ(game.output().find("FAILED"), std::string::npos) << game.output();
  std::this_thread::sleep_for(2s);
  const int status = game.kill9();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  Log log;
  const Prefs store(dir / "data" / "prefs.sqlite", log);
  EXPECT_EQ(store.getInt("coinsReward", -1), 19000);
  EXPECT_EQ(store.getInt("carpurchased3", -1), 1);
}

}  // namespace
}  // namespace lh
