// The max network's menu and drive managers against the simulated SDK: the start, the units kept
// loaded, the rewards paid at the request, the app-open cycle, the drive's retry delays, and managers
// that are gone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ad_controller.hpp"
#include "ads/ad_shower.hpp"
#include "ads/max_manager.hpp"
#include "ads/max_manager_game.hpp"
#include "network_fixture.hpp"
#include "platform/settings/settings.hpp"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

const std::string kUnyOn = R"({"showAd":1,"androidGameId":1})";

class MaxTest : public test::NetworkFixture {
 protected:
  const SimKindStats& maxKind(AdKind k) { return kind(AdNetwork::Max, k); }
  const SimKindStats& unyKind(AdKind k) { return kind(AdNetwork::Uny, k); }

  /// The menu manager with its door to uny, its coin screen and its sound, after its SDK has started
  /// and its first loads are answered.
  MaxManager& menuManager() {
    engine().build([&] {
      coins = &engine().createObject("MenuManager").addComponent<test::CoinCounter>();
      GameObject& uny = engine().createObject("AdShower");
      uny.addComponent<AdShower>();
      GameObject& object = engine().createObject("MaxManager");
      success = &object.addComponent<AudioSource>();
      success->clip = makeClip("success", 0.5);
      menu = &object.addComponent<MaxManager>();
      menu->unyShow = uny;
      menu->coinsUpdate = coins->gameObject();
      menu->successUnlock = *success;
    });
    run(1.1);
    return *menu;
  }
  /// The drive manager; the SDK must have been started by a menu manager first.
  MaxManagerGame& driveManager() {
    engine().build([&] {
      time = &engine().createObject("GameManager").addComponent<test::TimeCounter>();
      GameObject& uny = engine().createObject("DriveAdShower");
      uny.addComponent<AdShower>();
      drive = &engine().createObject("MaxManagerGame").addComponent<MaxManagerGame>();
      drive->unyShow = uny;
      drive->gameManager = time->gameObject();
    });
    return *drive;
  }
  void resume() { engine().appPause(false); }

  MaxManager* menu = nullptr;
  MaxManagerGame* drive = nullptr;
  test::CoinCounter* coins = nullptr;
  test::TimeCounter* time = nullptr;
  AudioSource* success = nullptr;
};

TEST_F(MaxTest, TheSdkStartLoadsEveryUnitOnce) {
  addConfiguredController(kUnyOn);
  newLines();
  menuManager();
  EXPECT_THAT(newLines(), Contains("max SDK initialized"));
  EXPECT_EQ(stats(AdNetwork::Max).initRequests, 1);
  for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen}) {
    SCOPED_TRACE(adKindName(k));
    EXPECT_EQ(maxKind(k).loadsFilled, 1);
    EXPECT_TRUE(adSim().loaded(AdNetwork::Max, k));
  }
  EXPECT_EQ(maxKind(AdKind::AppOpen).shows, 0) << "none was ready when the SDK came up";
}

TEST_F(MaxTest, MenuReloadsAFailedRewardedLoadAtOnce) {
  addConfiguredController(kUnyOn);
  adSim().profile(AdNetwork::Max).setFill(AdKind::Rewarded, false);
  menuManager();  // the first rewarded load was asked 0.5 s in and failed at 1.0 s
  const int before = maxKind(AdKind::Rewarded).loadsFailed;
  run(2.0);
  // One load every 0.5 s, each the moment the last one failed.
  EXPECT_EQ(maxKind(AdKind::Rewarded).loadsFailed - before, 4);
}

TEST_F(MaxTest, ASecondSdkNotificationKeepsOneReloadPerFailure) {
  addConfiguredController(kUnyOn);
  adSim().profile(AdNetwork::Max).setFill(AdKind::Rewarded, false);
  menuManager();
  // As when the menu is loaded again before the network has answered its first start.
  ads().max().initializeSdk();
  run(1.0);
  const int before = maxKind(AdKind::Rewarded).loadsFailed;
  run(2.0);
  // One load every 0.5 s; handlers registered twice would answer each failure twice and double the
  // loads every round.
  EXPECT_NEAR(maxKind(AdKind::Rewarded).loadsFailed - before, 4, 1);
}

// Shows, closes and the SDK's start each ask for a load at once; while one is under way that asks
// for none, or the failures would feed a second chain of retries beside the first.
TEST_F(MaxTest, MenuKeepsOneRewardedLoadUnderWayWhateverAsksForMore) {
  addConfiguredController(kUnyOn);
  adSim().profile(AdNetwork::Max).setFill(AdKind::Rewarded, false);
  menuManager();
  for (int i = 0; i < 5; ++i) {
    menu->LoadRewardedAd();
    run(0.1);
  }
  const int before = maxKind(AdKind::Rewarded).loadsFailed;
  run(5.0);
  EXPECT_LE(maxKind(AdKind::Rewarded).loadsFailed - before, 11);
}

struct MenuRewardCase {
  const char* name;
  bool ready;
  ShowOutcome outcome;
  int coinsAtOnce;  ///< paid by the manager before any frame ran
  int unyShows;
};

void PrintTo(const MenuRewardCase& c, std::ostream* os) { *os << c.name; }

class MenuReward : public MaxTest, public testing::WithParamInterface<MenuRewardCase> {};

TEST_P(MenuReward, AReadyAdPaysAtTheRequestWhateverThePlayerDoes) {
  const MenuRewardCase& c = GetParam();
  addConfiguredController(kUnyOn);
  if (!c.ready) adSim().profile(AdNetwork::Max).setFill(AdKind::Rewarded, false);
  adSim().profile(AdNetwork::Max).showOutcome = c.outcome;
  menuManager();

  menu->ShowRewardedAd();
  EXPECT_EQ(coins->paid, c.coinsAtOnce);
  EXPECT_EQ(success->timesPlayed(), c.coinsAtOnce);
  run(1.0);
  EXPECT_EQ(coins->paid, c.coinsAtOnce) << "the network's own reward pays nothing";
  EXPECT_EQ(maxKind(AdKind::Rewarded).shows, c.ready ? 1 : 0);
  EXPECT_EQ(unyKind(AdKind::Rewarded).shows, c.unyShows);
}

INSTANTIATE_TEST_SUITE_P(Requests, MenuReward,
                         testing::Values(MenuRewardCase{"Watched", true, ShowOutcome::Completed, 1, 0},
                                         MenuRewardCase{"ClosedEarly", true, ShowOutcome::Skipped, 1, 0},
                                         MenuRewardCase{"FailedToDisplay", true, ShowOutcome::Failed, 1, 0},
                                         MenuRewardCase{"NoneReadyGoesToUny", false, ShowOutcome::Completed,
                                                        0, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MaxTest, MenuReloadsTheRewardedUnitAfterEveryShow) {
  addConfiguredController(kUnyOn);
  menuManager();
  for (ShowOutcome outcome : {ShowOutcome::Completed, ShowOutcome::Failed}) {
    adSim().profile(AdNetwork::Max).showOutcome = outcome;
    const int loads = stats(AdNetwork::Max).kind(AdKind::Rewarded).loadsFilled;
    menu->ShowRewardedAd();
    run(1.0);
    EXPECT_EQ(maxKind(AdKind::Rewarded).loadsFilled, loads + 1) << showOutcomeName(outcome);
    EXPECT_TRUE(adSim().loaded(AdNetwork::Max, AdKind::Rewarded));
  }
}

struct ResumeCase {
  const char* name;
  std::optional<std::string> document;  ///< none: the configuration never arrives
  bool appOpenReady;
  bool paused;  ///< the report is a pause rather than a resume
  int shows, extraLoads;
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class MenuResume : public MaxTest, public testing::WithParamInterface<ResumeCase> {};

TEST_P(MenuResume, ShowsOrLoadsTheAppOpenAdOnlyWhenTheConfigurationSaysSo) {
  const ResumeCase& c = GetParam();
  addConfiguredController(c.document ? *c.document : "");
  if (!c.appOpenReady) adSim().profile(AdNetwork::Max).setFill(AdKind::AppOpen, false);
  menuManager();
  const int loads = stats(AdNetwork::Max).kind(AdKind::AppOpen).loadsFilled +
                    stats(AdNetwork::Max).kind(AdKind::AppOpen).loadsFailed;
  engine().appPause(c.paused);
  run(1.0);
  EXPECT_EQ(maxKind(AdKind::AppOpen).shows, c.shows);
  // A shown ad's close loads the next one; an unready one is loaded instead.
  EXPECT_EQ(maxKind(AdKind::AppOpen).loadsFilled + maxKind(AdKind::AppOpen).loadsFailed - loads,
            c.extraLoads);
}

INSTANTIATE_TEST_SUITE_P(Reports, MenuResume,
                         testing::Values(ResumeCase{"OnAndReady", R"({"appAdOn":1})", true, false, 1, 1},
                                         ResumeCase{"OnNoneReady", R"({"appAdOn":1})", false, false, 0, 1},
                                         ResumeCase{"Off", R"({"appAdOn":0})", true, false, 0, 0},
                                         ResumeCase{"OnlyExactlyOne", R"({"appAdOn":2})", true, false, 0, 0},
                                         ResumeCase{"NoConfiguration", std::nullopt, true, false, 0, 0},
                                         ResumeCase{"APauseDoesNothing", R"({"appAdOn":1})", true, true, 0,
                                                    0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Home, the second drive's way back, "Next level" and the menu's Restart each load the menu again,
// and with it a manager whose SDK start is answered again: that readies the app-open ad, never shows it.
class MenuLoadedAgain : public MaxTest, public testing::WithParamInterface<const char*> {};

TEST_P(MenuLoadedAgain, ShowsNoAppOpenAdAndKeepsTheReadyOne) {
  addConfiguredController(GetParam());
  menuManager();
  ASSERT_TRUE(adSim().loaded(AdNetwork::Max, AdKind::AppOpen));
  const int loads = maxKind(AdKind::AppOpen).loadsFilled;
  menuManager();
  EXPECT_THAT(newLines(), Contains("max SDK initialized"));
  EXPECT_EQ(maxKind(AdKind::AppOpen).shows, 0);
  EXPECT_EQ(maxKind(AdKind::AppOpen).loadsFilled, loads) << "the ready one is kept, not loaded again";
  EXPECT_TRUE(adSim().loaded(AdNetwork::Max, AdKind::AppOpen));
}

INSTANTIATE_TEST_SUITE_P(Configurations, MenuLoadedAgain,
                         testing::Values(R"({"appAdOn":1})", R"({"appAdOn":0})", ""));

TEST_F(MaxTest, TheNextResumeFindsTheAppOpenAdLoadedAgain) {
  addConfiguredController(R"({"appAdOn":1})");
  menuManager();
  for (int round = 1; round <= 2; ++round) {
    resume();
    run(1.0);
    EXPECT_EQ(maxKind(AdKind::AppOpen).shows, round);
    EXPECT_TRUE(adSim().loaded(AdNetwork::Max, AdKind::AppOpen));
  }
}

TEST_F(MaxTest, InterstitialRequestsShowMaxWhenReadyElseUny) {
  addConfiguredController(kUnyOn);
  adSim().profile(AdNetwork::Max).setFill(AdKind::Interstitial, false);
  menuManager();
  menu->ShowInterstitial();
  run(0.1);
  EXPECT_EQ(maxKind(AdKind::Interstitial).shows, 0);
  EXPECT_EQ(unyKind(AdKind::Interstitial).shows, 1);

  adSim().profile(AdNetwork::Max).setFill(AdKind::Interstitial, true);
  driveManager();  // loads the interstitial unit again at its first frame
  run(1.0);
  drive->ShowInterstitial();
  run(0.1);
  EXPECT_EQ(maxKind(AdKind::Interstitial).shows, 1);
  EXPECT_EQ(unyKind(AdKind::Interstitial).shows, 1);
  EXPECT_FALSE(adSim().loaded(AdNetwork::Max, AdKind::Interstitial))
      << "nothing reloads a shown interstitial";
}

TEST_F(MaxTest, MaxDebugOpensTheMediationDebugger) {
  addConfiguredController(kUnyOn);
  menuManager().MaxDebug();
  EXPECT_EQ(stats(AdNetwork::Max).screensOpened, 1);
}

TEST(MaxRetryDelay, TwoThenFourSeconds) {
  for (auto [attempt, delay] : {std::pair{1, 2.0f}, {2, 4.0f}, {3, 4.0f}, {40, 4.0f}})
    EXPECT_EQ(maxRewardedRetryDelay(attempt), delay) << attempt;
}

class DriveMax : public MaxTest {
 protected:
  /// The times (scaled seconds) at which rewarded loads were asked for, over `seconds` of frames.
  std::vector<double> rewardedLoadTimes(double seconds) {
    std::vector<double> times;
    int seen = stats(AdNetwork::Max).loadRequests;
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      frames(1);
      const int now = stats(AdNetwork::Max).loadRequests;
      for (; seen < now; ++seen) times.push_back(engine().time().time());
    }
    return times;
  }
  static std::vector<double> gaps(const std::vector<double>& times) {
    std::vector<double> out;
    for (std::size_t i = 1; i < times.size(); ++i)
      out.push_back(std::round((times[i] - times[i - 1]) * 10.0) / 10.0);
    return out;
  }
};

// Each failure answers 0.5 s after its load; the retry waits 2 s, then 4 s, then 4 s.
TEST_F(DriveMax, FailedRewardedLoadsRetryAfterTwoThenFourSecondsAndALoadResetsTheDelay) {
  addConfiguredController(kUnyOn);
  menuManager();
  engine().destroy(menu->gameObject());  // the drive has replaced the menu
  adSim().profile(AdNetwork::Max).setFill(AdKind::Rewarded, false);
  adSim().profile(AdNetwork::Max).setFill(AdKind::Interstitial, false);
  frames(1);
  driveManager();
  EXPECT_THAT(gaps(rewardedLoadTimes(12.0)), ElementsAre(0.0, 2.5, 4.5, 4.5));  // interstitial, then rewarded

  adSim().profile(AdNetwork::Max).setFill(AdKind::Rewarded, true);
  run(5.0);  // the next retry loads
  ASSERT_TRUE(adSim().loaded(AdNetwork::Max, AdKind::Rewarded));
  adSim().profile(AdNetwork::Max).setFill(AdKind::Rewarded, false);
  drive->ShowRewardedAd();  // its close reloads at once, and that load fails
  const std::vector<double> after = rewardedLoadTimes(8.0);
  EXPECT_THAT(gaps(after), ElementsAre(2.5, 4.5)) << "the count started again after the load";
}

TEST_F(DriveMax, TheRetryWaitsInGameTime) {
  addConfiguredController(kUnyOn);
  adSim().profile(AdNetwork::Max).setFill(AdKind::Rewarded, false);
  menuManager();
  engine().destroy(menu->gameObject());
  frames(1);
  driveManager();
  run(1.0);  // the drive's first rewarded load has failed
  engine().time().setTimeScale(0.0f);
  const int loads = stats(AdNetwork::Max).loadRequests;
  run(10.0);
  EXPECT_EQ(stats(AdNetwork::Max).loadRequests, loads) << "the frozen drive retries nothing";
  engine().time().setTimeScale(1.0f);
  run(2.1);
  EXPECT_EQ(stats(AdNetwork::Max).loadRequests, loads + 1);
}

TEST_F(DriveMax, AReadyRewardedAdGrantsTheTimeAtOnceElseUnyIsAsked) {
  addConfiguredController(kUnyOn);
  menuManager();
  driveManager();
  run(1.0);
  adSim().profile(AdNetwork::Max).showOutcome = ShowOutcome::Skipped;
  newLines();
  drive->ShowRewardedAd();
  EXPECT_EQ(time->granted, 1);
  run(1.0);
  EXPECT_EQ(time->granted, 1);
  EXPECT_THAT(newLines(), testing::IsSupersetOf({"Rewarded ad displayed", "Rewarded ad revenue paid",
                                                 "Rewarded ad dismissed"}));

  adSim().profile(AdNetwork::Max).setFill(AdKind::Rewarded, false);
  adSim().profile(AdNetwork::Max).showOutcome = ShowOutcome::Completed;
  drive->ShowRewardedAd();  // the one loaded at the close
  run(1.0);
  EXPECT_THAT(newLines(), Contains("Rewarded ad received reward"));
  drive->ShowRewardedAd();
  EXPECT_EQ(time->granted, 2);
  EXPECT_EQ(unyKind(AdKind::Rewarded).shows, 1);
  EXPECT_THAT(newLines(), Contains("uny Show"));
}

TEST_F(DriveMax, ADisplayFailureIsLoggedWithItsCodeAndReloadedAtOnce) {
  addConfiguredController(kUnyOn);
  menuManager();
  engine().destroy(menu->gameObject());
  driveManager();
  run(1.0);
  adSim().profile(AdNetwork::Max).showOutcome = ShowOutcome::Failed;
  const int loads = maxKind(AdKind::Rewarded).loadsFilled;
  newLines();
  drive->ShowRewardedAd();
  run(0.6);
  EXPECT_THAT(newLines(), Contains("Rewarded ad failed to display with error code: show_failed"));
  EXPECT_EQ(maxKind(AdKind::Rewarded).loadsFilled, loads + 1);
}

// The network's registrations outlive the scenes; a manager that is gone never acts on them.
TEST_F(DriveMax, AManagerThatIsGoneNeitherHandlesNotificationsNorRetries) {
  addConfiguredController(kUnyOn);
  menuManager();
  engine().destroy(menu->gameObject());
  adSim().profile(AdNetwork::Max).setFill(AdKind::Rewarded, false);
  frames(1);
  driveManager();
  run(1.0);  // its first rewarded load failed: a retry is due 2 s later
  engine().destroy(drive->gameObject());
  frames(1);
  newLines();
  const int loads = stats(AdNetwork::Max).loadRequests;
  run(6.0);
  EXPECT_EQ(stats(AdNetwork::Max).loadRequests, loads) << "the delayed reload died with it";

  // A notification that a live manager causes reaches only that one.
  adSim().profile(AdNetwork::Max).setFill(AdKind::Rewarded, true);
  MaxManagerGame& next = driveManager();
  run(1.0);
  next.ShowRewardedAd();
  run(1.0);
  const std::vector<std::string> lines = newLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Rewarded ad dismissed"), 1);
  EXPECT_THAT(lines, Not(Contains(testing::HasSubstr("missing reference"))));
}

}  // namespace
}  // namespace lh
