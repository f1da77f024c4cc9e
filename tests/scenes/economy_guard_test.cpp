// The economy guard: every reward path of the real scenes, many times over with random ad outcomes.
// Coins rise only by 1000 for each payment the path's network owes, never go below zero, and the drive's
// time is raised only by the time reward.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "ads/ad_controller.hpp"
#include "app/game.hpp"
#include "core/keys.hpp"
#include "drive/game_controller_script.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/widgets.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr AdNetwork kRewardNetworks[] = {AdNetwork::Uny, AdNetwork::Max, AdNetwork::Odel};

class EconomyGuard : public ::testing::Test {
 protected:
  /// The real game with the shipped settings, short ads and `document` as its configuration.
  void start(const std::string& document) {
    nlohmann::json settings = test::shippedSettings();
    std::ofstream(dir_ / "adconfig.json") << document;
    settings["jsonLink"] = "file:adconfig.json";
    for (const char* network : {"uny", "max", "odel", "momob"})
      settings["simulation"][network] = {{"showLength", 0.3}, {"loadLatency", 0.1}};
    game_ = test::gameWithSettings(dir_.path(), settings);
    game_->start();
    for (int i = 0;
         i < 600 && !(AdController::Instance(engine()) && AdController::Instance(engine())->GetAdInfo()); ++i)
      frame();
    ASSERT_TRUE(AdController::Instance(engine())->GetAdInfo());
    run(1.0);
  }

  Engine& engine() { return game_->engine(); }
  AdSimulation& adSim() { return game_->adSim(); }
  int coins() { return game_->prefs().getInt(keys::coinsReward, keys::kStartingCoins); }
  int completions(AdNetwork n) { return adSim().stats(n).kind(AdKind::Rewarded).completions; }
  int shows(AdNetwork n) { return adSim().stats(n).kind(AdKind::Rewarded).shows; }
  bool shown(const std::string& path) {
    GameObject* object = engine().find(path);
    return object && object->activeInHierarchy();
  }
  void click(const std::string& path) {
    GameObject* object = engine().find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->requireComponent<Button>().click()) << path;
  }

  /// One frame; the coins may only stay or rise by whole rewards, never below zero.
  void frame() {
    const int before = game_ ? coins() : 0;
    engine().step(kFrame);
    const int after = coins();
    ASSERT_GE(after, 0);
    ASSERT_GE(after, before) << "no reward path takes coins";
    ASSERT_EQ((after - before) % 1000, 0) << "coins come in rewards of 1000";
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      frame();
      if (HasFatalFailure()) return;
    }
  }
  /// Fill or not, and how shows end, at random for the rewarded ads of every network that pays.
  void shuffleOutcomes() {
    for (AdNetwork network : kRewardNetworks) {
      SimAdProfile& profile = adSim().profile(network);
      profile.setFill(AdKind::Rewarded, chance_(random_) < 0.65);
      profile.showOutcome = kShowOutcomes[std::uniform_int_distribution<std::size_t>(0, 2)(random_)];
    }
  }

  test::TempDir dir_;
  std::unique_ptr<Game> game_;
  std::mt19937 random_{20240611};
  std::uniform_real_distribution<double> chance_{0.0, 1.0};
};

// The menu's entries and who pays each: uny through "getReward" unless odel's plain video sent it
// there; max at the request; odel at the finish.
TEST_F(EconomyGuard, MenuEntriesPayOnlyWhatTheirNetworksOwe) {
  start(R"({"showAd":1,"androidGameId":1})");
  const struct {
    const char* button;
    bool maxPays, odelPays, unyPays;
  } paths[] = {
      {"Canvas/MenuDialog/FreeCoinsButton", false, false, true},
      {"Canvas/MenuDialog/CoinOffers/MaxCoinsButton", true, false, true},
      {"Canvas/MenuDialog/CoinOffers/OdelCoinsButton", false, true, true},
      {"Canvas/MenuDialog/CoinOffers/OdelVideoButton", false, true, false},
  };
  int paid = 0;
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    shuffleOutcomes();
    if (shown("Canvas/GarageDialog")) click("Canvas/GarageDialog/BackButton");
    if (shown("AdController/NoAdsDialog")) click("AdController/NoAdsDialog/CloseButton");
    // Now and then the menu loads again, as after a drive: new managers, odel loads again.
    if (chance_(random_) < 0.1) {
      click("Canvas/MenuDialog/RestartButton");
      run(0.8);
    }
    const auto& path = paths[std::uniform_int_distribution<std::size_t>(0, 3)(random_)];
    const int coinsBefore = coins();
    const int maxShows = shows(AdNetwork::Max), odelDone = completions(AdNetwork::Odel),
              unyDone = completions(AdNetwork::Uny);
    click(path.button);
    run(1.0);
    if (HasFatalFailure()) return;
    const int owed = (path.maxPays ? shows(AdNetwork::Max) - maxShows : 0) +
                     (path.odelPays ? completions(AdNetwork::Odel) - odelDone : 0) +
                     (path.unyPays ? completions(AdNetwork::Uny) - unyDone : 0);
    EXPECT_LE(owed, 1) << "one request, one ad";
    EXPECT_EQ(coins() - coinsBefore, 1000 * owed) << path.button;
    paid += owed;
  }
  EXPECT_GT(paid, 20) << "the rounds paid often enough to mean something";
  EXPECT_EQ(coins(), keys::kStartingCoins + 1000 * paid);
}

struct DriveCase {
  const char* name;
  const char* document;
  bool odel, max, uny;  ///< the networks of the configuration's chain
};

void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

class DriveEconomy : public EconomyGuard, public ::testing::WithParamInterface<DriveCase> {
 protected:
  GameControllerScript& controller() {
    return engine().find("GameManager")->requireComponent<GameControllerScript>();
  }
  /// Runs to the time offer with a little fuel left; the time may only fall meanwhile.
  void toTheOffer() {
    controller().MyTimer = 5.3f;
    for (int i = 0; i < 120 && !shown("Canvas/TimeRewardRewardedPanel"); ++i) frame();
    ASSERT_TRUE(shown("Canvas/TimeRewardRewardedPanel"));
  }
};

// The drive's request through each configuration's chain; each payment is one My_Rewardtime, which
// multiplies the time left by 10000, and nothing else raises it.
TEST_P(DriveEconomy, TheTimeRisesOnlyThroughTheTimeRewardOncePerPayment) {
  const DriveCase& c = GetParam();
  start(c.document);
  click("Canvas/MenuDialog/PlayButton");
  click("Canvas/GarageDialog/GoButton");
  run(6.0);
  ASSERT_EQ(engine().scenes().activeScene().name, "Game");
  int paid = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    shuffleOutcomes();
    if (chance_(random_) < 0.15) {
      // A new drive: its managers load again.
      click("Canvas/HUD/PauseButton");
      click("Canvas/PausePanel/ReplayButton");
      run(1.0);
    }
    toTheOffer();
    if (HasFatalFailure()) return;
    const int maxShows = shows(AdNetwork::Max), odelDone = completions(AdNetwork::Odel),
              unyDone = completions(AdNetwork::Uny);
    const int coinsBefore = coins();
    int raises = 0;
    // Max pays inside the click, the others in a later frame.
    for (int step = 0; step <= 60; ++step) {
      const float previous = controller().MyTimer;
      if (step == 0) {
        click("Canvas/TimeRewardRewardedPanel/WatchButton");
      } else {
        frame();
      }
      if (HasFatalFailure()) return;
      const float now = controller().MyTimer;
      if (now > previous) {
        ++raises;
        EXPECT_NEAR(now / previous, 10000.0f, 1.0f) << "only the time reward raises the time";
        EXPECT_TRUE(shown("Canvas/HUD/InfiniteImagePanel"));
      }
    }
    const int owed = (c.odel ? completions(AdNetwork::Odel) - odelDone : 0) +
                     (c.max ? shows(AdNetwork::Max) - maxShows : 0) +
                     (c.uny ? completions(AdNetwork::Uny) - unyDone : 0);
    EXPECT_LE(owed, 1) << "one request, one ad";
    EXPECT_EQ(raises, owed);
    EXPECT_EQ(shown("Canvas/TimeRewardRewardedPanel"), owed == 0) << "unpaid, the offer stays open";
    EXPECT_EQ(coins(), coinsBefore) << "the drive pays no coins";
    paid += owed;
    if (shown("AdController/NoAdsDialog")) click("AdController/NoAdsDialog/CloseButton");
    if (owed == 0) click("Canvas/TimeRewardRewardedPanel/RefuelButton");
  }
  EXPECT_GT(paid, 8) << "the rounds paid often enough to mean something";
}

INSTANTIATE_TEST_SUITE_P(
    Chains, DriveEconomy,
    ::testing::Values(DriveCase{"Odel", R"({"showAd":1,"androidGameId":1,"odelReward":1})", true, true, true},
                      DriveCase{"Max", R"({"showAd":1,"androidGameId":1,"maxOn":1})", false, true, true},
                      DriveCase{"Uny", R"({"showAd":1,"androidGameId":1,"unyBckup":1})", false, false, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace lh
