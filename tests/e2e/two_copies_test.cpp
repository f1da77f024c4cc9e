// Two copies of the real program on one data folder: the first owns the store, the second stops.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/prefs_table.hpp"
#include "running_game.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

using namespace std::chrono_literals;

// The owner buys truck 3 (1000 of its 20000 coins), saves it with a pause, and keeps running.
constexpr const char* kBuyAndStay = R"(frames 5
press Canvas/MenuDialog/PlayButton
press Canvas/GarageDialog/RightButton
press Canvas/GarageDialog/RightButton
press Canvas/GarageDialog/RightButton
press Canvas/GarageDialog/BuyButton3
expect pref carpurchased3 == 1
app pause
app resume
frames 1000000000
)";
constexpr const char* kOwnerRunning = "> frames 1000000000";
// A second copy earns 1000 coins from the mailbox a completed rewarded ad fills.
constexpr const char* kEarn = R"(frames 5
set getReward 3
frames 120
app quit
)";

class TwoCopiesTest : public testing::Test {
 protected:
  TwoCopiesTest() {
    std::ofstream(dir_ / "buy.scenario") << kBuyAndStay;
    std::ofstream(dir_ / "earn.scenario") << kEarn;
  }
  std::string data() const { return (dir_ / "data").string(); }
  std::string script(const char* name) const { return (dir_ / name).string(); }
  PrefsValues stored() const { return PrefsTable::readOnly(dir_ / "data" / "prefs.sqlite"); }

  test::TempDir dir_;
};

TEST_F(TwoCopiesTest, ASecondCopySaysInOneLineThatTheGameIsRunningAndStops) {
  test::RunningGame owner(data(), script("buy.scenario"));
  ASSERT_TRUE(owner.waitForLine(kOwnerRunning, 60s)) << owner.output();

  const std::string said = "longhaul: the game is already running on " + data() + " (another copy holds " +
                           data() + "/prefs.sqlite.lock); this copy stops\n";
  const std::vector<std::vector<std::string>> secondCopies = {
      {"--headless", "--data-dir", data(), "--script", script("earn.scenario")},
      {"--headless", "--data-dir", data(), "--frames", "600"},
      {"--headless", "--data-dir", data()},
  };
  for (const auto& args : secondCopies) {
    test::RunningGame second(args, true);
    const int status = second.waitForExit(60s);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << args[3] << ": status " << status;
    EXPECT_EQ(second.output(), said) << args[3];
  }

  const int status = owner.stop(SIGTERM);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << "status " << status;
  // The owner's purchase with its price, and nothing of the copies that stopped.
  EXPECT_EQ(stored().at("coinsReward"), 19000);
  EXPECT_EQ(stored().at("carpurchased3"), 1);
  EXPECT_FALSE(stored().contains("getReward"));
}

// The kernel lets go of a killed copy's lock: the next copy owns the store and saves.
TEST_F(TwoCopiesTest, ACopyKilledWithSigkillLeavesTheFolderToTheNext) {
  {
    test::RunningGame owner(data(), script("buy.scenario"));
    ASSERT_TRUE(owner.waitForLine(kOwnerRunning, 60s)) << owner.output();
    const int status = owner.kill9();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  }
  test::RunningGame next(data(), script("earn.scenario"), true);
  const int status = next.waitForExit(60s);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << next.output();
  EXPECT_EQ(stored().at("coinsReward"), 20000) << "the purchase's price, then the 1000 earned";
  EXPECT_EQ(stored().at("carpurchased3"), 1);
}

}  // namespace
}  // namespace lh
