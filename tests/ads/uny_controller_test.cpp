// The uny side of the ad controller and AdShower, against the simulated uny network.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ad_controller.hpp"
#include "ads/ad_shower.hpp"
#include "core/keys.hpp"
#include "platform/settings/settings.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

using test::kAbsent;
// The smallest document these tests use to allow uny shows. Its numeric id must reach the
// controller as the text "4242".
const std::string kOn = R"({"showAd":1,"androidGameId":4242})";

// Drives a real AdController against the simulated uny network and watches three things: the
// simulator's counters, the stored keys and the log. Most tests call ready() to get past
// initialisation and the first loads, then set the scene keys, then run one ad through watch().
// Loads are compared with a count taken just before the show, since the two initial loads are
// already in the totals.
class UnyControllerTest : public test::GameFixture {
 protected:
  // Short ads keep the runs short; nothing here depends on their length.
  UnyControllerTest() { unyProfile().showSeconds = 0.1; }

  const SimAdStats& uny() { return adSim().stats(AdNetwork::Uny); }
  SimAdProfile& unyProfile() { return adSim().profile(AdNetwork::Uny); }
  /// Every load asked for has been answered.
  bool loadsSettled() { return uny().loadRequests == uny().loadsFilled + uny().loadsFailed; }
  // Sums all three outcomes, so watch() can wait for the end of an ad without knowing how it will
  // end.
  int showsEnded() { return uny().showsCompleted + uny().showsSkipped + uny().showsFailed; }

  /// A controller with the uny network on, initialised, and both placements loaded.
  AdController& ready(const std::string& document = kOn) {
    AdController& controller = addConfiguredController(document);
    // With no load asked for yet, 0 equals 0 and loadsSettled() is already true. Requiring two
    // filled loads keeps the wait from ending before initialisation has asked for any.
    EXPECT_TRUE(runUntil([&] { return uny().loadsFilled >= 2 && loadsSettled(); }));
    return controller;
  }
  /// Runs `show` and then frames until that ad has ended and the loads it caused are answered.
  void watch(const std::function<void()>& show) {
    // Taken before the show starts, so an ad that ends quickly is still counted as new.
    const int before = showsEnded();
    show();
    // A fatal failure here leaves this helper but not the test that called it, so the checks after
    // watch() still run and may fail as well.
    ASSERT_TRUE(runUntil([&] { return showsEnded() > before && loadsSettled(); }));
  }

  void setOrDelete(std::string_view key, int value) {
    // An absent key and a stored 0 are different cases in the tables, so absence has to be made by
    // deleting the key.
    if (value == kAbsent) {
      prefs().deleteKey(key);
    } else {
      prefs().setInt(key, value);
    }
  }
};

/// Keys as they stand when a rewarded ad completes, and what the completion must leave behind.
struct RoutingCase {
  const char* name;
  // What the completion reads. kAbsent means that the key does not exist at that moment.
  int menuScene, gameScene, getBackupReward, getRewardGame;
  // What it must leave: the two posted keys, the drive's request key and the number of sounds
  // played.
  int getReward, getRewardShow, getRewardGameAfter, plays;
};

void PrintTo(const RoutingCase& c, std::ostream* os) { *os << c.name; }

class RewardRoutingTest : public UnyControllerTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(RewardRoutingTest, PostsTheMailboxesTheScenesAskFor) {
  const RoutingCase& c = GetParam();
  AdController& controller = ready();
  setOrDelete(keys::menuScene, c.menuScene);
  setOrDelete(keys::gameScene, c.gameScene);
  setOrDelete(keys::getBackupReward, c.getBackupReward);
  setOrDelete(keys::getRewardGame, c.getRewardGame);
  // Puts the starting keys on disk too. Otherwise the disk pass below could not tell a key the
  // completion left alone from one that was never written.
  prefs().save();
  const int loadsBefore = uny().loadRequests;

  watch([&] { controller.ShowRewardedAd(); });

  EXPECT_EQ(uny().showsCompleted, 1);
  // The same values are expected in memory and on disk, so the completion has to save after it
  // posts a reward or clears a request.
  for (bool disk : {false, true}) {
    SCOPED_TRACE(disk ? "on disk" : "in memory");
    auto value = [&](std::string_view key) { return disk ? onDisk(key) : stored(key); };
    EXPECT_EQ(value(keys::getReward), c.getReward);
    EXPECT_EQ(value(keys::getRewardShow), c.getRewardShow);
    EXPECT_EQ(value(keys::getRewardGame), c.getRewardGameAfter);
  }
  // One sound for each reward posted: none when nothing is paid, two when the menu and the drive
  // both pay.
  EXPECT_EQ(controller.successUnlock->timesPlayed(), c.plays);
  // One load at the start of the show, whatever was paid: it is still under way at the completion,
  // which asks for no second one.
  EXPECT_EQ(uny().loadRequests - loadsBefore, 1);
  auto read = [](int v) { return v == kAbsent ? 0 : v; };
  // The mirrors are refreshed from the keys at completion, even in the rows where nothing is paid.
  EXPECT_EQ(controller.menuScene, read(c.menuScene));
  EXPECT_EQ(controller.gameScene, read(c.gameScene));
  EXPECT_EQ(controller.getBackupReward, read(c.getBackupReward));
}

// The menu pays when menuScene is above 0 and getBackupReward is not. The drive pays when
// gameScene and getRewardGame are both above 0, and then sets getRewardGame to 0. The two are
// judged apart: with all four keys at 1, the pending backup blocks getReward, yet getRewardShow
// still becomes 1 and one sound plays.
INSTANTIATE_TEST_SUITE_P(
    Keys, RewardRoutingTest,
    ::testing::Values(
        // keys before: menuScene, gameScene, getBackupReward, getRewardGame;
        // after: getReward, getRewardShow, getRewardGame, sounds played
        RoutingCase{"MenuFirstReward", 1, kAbsent, kAbsent, kAbsent, 1, kAbsent, kAbsent, 1},
        RoutingCase{"MenuAboveOne", 3, kAbsent, 0, kAbsent, 1, kAbsent, kAbsent, 1},
        RoutingCase{"MenuNegativeBackup", 1, kAbsent, -2, kAbsent, 1, kAbsent, kAbsent, 1},
        RoutingCase{"MenuBackupPending", 1, kAbsent, 1, kAbsent, kAbsent, kAbsent, kAbsent, 0},
        RoutingCase{"MenuKeyZero", 0, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, 0},
        RoutingCase{"NoScene", kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, 0},
        RoutingCase{"DriveAfterRewardButton", kAbsent, 1, kAbsent, 1, kAbsent, 1, 0, 1},
        RoutingCase{"DriveRewardButtonTwice", kAbsent, 2, kAbsent, 3, kAbsent, 1, 0, 1},
        RoutingCase{"DriveWithoutRewardButton", kAbsent, 1, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, 0},
        RoutingCase{"DriveRewardButtonZero", kAbsent, 1, kAbsent, 0, kAbsent, kAbsent, 0, 0},
        RoutingCase{"RewardButtonOutsideTheDrive", kAbsent, kAbsent, kAbsent, 1, kAbsent, kAbsent, 1, 0},
        RoutingCase{"BothScenesBothPay", 1, 1, 0, 1, 1, 1, 0, 2},
        RoutingCase{"BothScenesBackupBlocksOnlyCoins", 1, 1, 1, 1, kAbsent, 1, 0, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The controller raises its own field and stores that, so whatever others write to the key between
// ads is overwritten. Three menu ads therefore store 1, 2 and 3, although the key was set to 0 and
// then to 50 in between.
TEST_F(UnyControllerTest, MirrorsCountPostsNotTheStoredValues) {
  AdController& controller = ready();
  prefs().setInt(keys::menuScene, 1);
  watch([&] { controller.ShowRewardedAd(); });
  EXPECT_EQ(prefs().getInt(keys::getReward), 1);

  prefs().setInt(keys::getReward, 0);  // the menu granted the coins
  prefs().save();
  watch([&] { controller.ShowRewardedAd(); });
  EXPECT_EQ(prefs().getInt(keys::getReward), 2);
  EXPECT_EQ(onDisk(keys::getReward), 2);

  prefs().setInt(keys::getReward, 50);
  watch([&] { controller.ShowRewardedAd(); });
  EXPECT_EQ(prefs().getInt(keys::getReward), 3);

  // Switches from menu to drive within one controller, to show that the two counts are separate:
  // getRewardShow starts at 1 while getReward stays at 3.
  prefs().deleteKey(keys::menuScene);
  prefs().setInt(keys::gameScene, 1);
  for (int expected : {1, 2}) {
    // Set again for each ad, because a paid drive reward leaves this key at 0 and the next ad
    // would then pay nothing.
    prefs().setInt(keys::getRewardGame, 1);  // the reward button of the drive
    watch([&] { controller.ShowRewardedAd(); });
    EXPECT_EQ(prefs().getInt(keys::getRewardShow), expected);
  }
  EXPECT_EQ(controller.getReward, 3);
  EXPECT_EQ(controller.getRewardShow, 2);
  // Three menu rewards and two drive rewards make five sounds.
  EXPECT_EQ(controller.successUnlock->timesPlayed(), 5);
}

TEST_F(UnyControllerTest, SkippedRewardedAdGrantsNothingAndLoadsOnlyAtItsStart) {
  AdController& controller = ready();
  unyProfile().showOutcome = ShowOutcome::Skipped;
  prefs().setInt(keys::menuScene, 1);
  // With these keys a completed ad would pay both the menu and the drive, so the checks below
  // cover both ways of paying.
  prefs().setInt(keys::gameScene, 1);
  prefs().setInt(keys::getRewardGame, 1);
  const int loadsBefore = uny().loadRequests;

  watch([&] { controller.ShowRewardedAd(); });

  EXPECT_EQ(uny().showsSkipped, 1);
  EXPECT_EQ(uny().loadRequests - loadsBefore, 1);
  EXPECT_FALSE(prefs().hasKey(keys::getReward));
  EXPECT_FALSE(prefs().hasKey(keys::getRewardShow));
  // The request is not used up by a skipped ad, so a later completed one can still pay it.
  EXPECT_EQ(prefs().getInt(keys::getRewardGame), 1);
  EXPECT_EQ(controller.successUnlock->timesPlayed(), 0);
}

TEST_F(UnyControllerTest, CompletedInterstitialDoesNothingButLoadTheNextAtItsStart) {
  AdController& controller = ready();
  // The menu would pay for a rewarded ad with this key set, so the missing getReward shows that
  // the placement is what decides.
  prefs().setInt(keys::menuScene, 1);
  const int loadsBefore = uny().loadRequests;

  watch([&] { controller.ShowInterstitialAd(); });

  EXPECT_EQ(uny().showsCompleted, 1);
  EXPECT_EQ(uny().loadRequests - loadsBefore, 1);
  EXPECT_FALSE(prefs().hasKey(keys::getReward));
  EXPECT_EQ(controller.successUnlock->timesPlayed(), 0);
}

// Calls the handlers directly, without a show, to reach combinations the simulator's normal run
// does not give, such as an unknown placement or an undetermined end.
TEST_F(UnyControllerTest, EventsOfOtherPlacementsAndUnfinishedRewardsDoNothing) {
  AdController& controller = ready();
  prefs().setInt(keys::menuScene, 1);
  const int loadsBefore = uny().loadRequests;

  controller.onShowComplete(controller._adUnitId_Rewarded, UnyCompletionState::Undetermined);
  controller.onShowComplete(controller._adUnitId_Rewarded, UnyCompletionState::Skipped);
  controller.onShowComplete(controller._adUnitId_Interstitial, UnyCompletionState::Completed);
  controller.onShowComplete("Other_Placement", UnyCompletionState::Completed);
  controller.onAdFailedToLoad("Other_Placement", AdErrorKind::NoFill, "none");
  controller.onShowStart("Other_Placement");
  controller.onShowFailure("Other_Placement", AdErrorKind::ShowFailed, "none");
  // A load or dialog that a handler had put off to a later frame would appear within these frames.
  frames(30);

  EXPECT_EQ(uny().loadRequests, loadsBefore);
  EXPECT_FALSE(prefs().hasKey(keys::getReward));
  EXPECT_EQ(controller.successUnlock->timesPlayed(), 0);
  EXPECT_FALSE(controller.NoAdsDialogCanvas->activeSelf());
}

// The player asked for this ad, so its failure has to be visible: the dialog opens, nothing is
// paid, and one new load is asked for so that a later try has an ad.
TEST_F(UnyControllerTest, RewardedShowFailureShowsTheNoAdsDialogAndLoadsAgain) {
  AdController& controller = ready();
  unyProfile().showOutcome = ShowOutcome::Failed;
  prefs().setInt(keys::menuScene, 1);
  const int loadsBefore = uny().loadRequests;

  watch([&] { controller.ShowRewardedAd(); });

  EXPECT_TRUE(controller.NoAdsDialogCanvas->activeSelf());
  EXPECT_TRUE(logged("noAds Scene on game active"));
  EXPECT_TRUE(logged("uny rewarded ad failed to show: show_failed - the ad could not be played"));
  EXPECT_EQ(uny().loadRequests - loadsBefore, 1);
  EXPECT_FALSE(prefs().hasKey(keys::getReward));
  EXPECT_EQ(controller.successUnlock->timesPlayed(), 0);
}

// Unlike the rewarded case, the dialog and its log line must stay away. The one new load is the
// sole effect checked here.
TEST_F(UnyControllerTest, InterstitialShowFailureOnlyLoadsAgain) {
  AdController& controller = ready();
  unyProfile().showOutcome = ShowOutcome::Failed;
  const int loadsBefore = uny().loadRequests;

  watch([&] { controller.ShowInterstitialAd(); });

  EXPECT_EQ(uny().showsFailed, 1);
  EXPECT_EQ(uny().loadRequests - loadsBefore, 1);
  EXPECT_FALSE(controller.NoAdsDialogCanvas->activeSelf());
  EXPECT_FALSE(logged("noAds Scene on game active"));
}

TEST_F(UnyControllerTest, InitialisationLoadsBothPlacementsAndPlacesTheBannerAtTheTop) {
  AdController& controller = ready();
  EXPECT_TRUE(logged("uny Ads initialization complete."));
  EXPECT_EQ(uny().initRequests, 1);
  // One load for the interstitial and one for the rewarded placement. The banner is not part of
  // this count.
  EXPECT_EQ(uny().loadRequests, 2);
  EXPECT_EQ(controller._gameId, "4242");
  EXPECT_EQ(controller._adUnitId_Rewarded, game().settings().unyRewarded);

  // The banner is not put up by initialisation. It appears when it is asked for.
  EXPECT_EQ(adSim().unyBanner(), std::nullopt);
  controller.ShowBannerAd();
  EXPECT_EQ(adSim().unyBanner(), UnyBannerPosition::TopCenter);
  controller.HideBannerAd();
  EXPECT_EQ(adSim().unyBanner(), std::nullopt);
  // A second show without any new setup must bring the banner back to the same place.
  controller.ShowBannerAd();  // hidden, not destroyed
  EXPECT_EQ(adSim().unyBanner(), UnyBannerPosition::TopCenter);
}

TEST_F(UnyControllerTest, FailedInitialisationIsLoggedOnceAndShowsStillReachTheNetwork) {
  unyProfile().initSucceeds = false;
  AdController& controller = addConfiguredController(kOn);
  // Long enough for a repeated initialisation attempt to show up in the request count, which must
  // stay at 1.
  frames(120);
  EXPECT_TRUE(logged("uny Ads Initialization Failed: internal_error - simulated initialisation failure"));
  EXPECT_FALSE(logged("uny Ads initialization complete."));
  EXPECT_EQ(uny().initRequests, 1);
  EXPECT_EQ(uny().loadRequests, 0);

  // A show is not held back by the failed initialisation. The network fails it, and the player
  // gets the dialog instead of a button that does nothing.
  controller.ShowRewardedAd();
  ASSERT_TRUE(runUntil([&] { return uny().showsFailed == 1; }));
  EXPECT_EQ(uny().showRequests, 1);
  EXPECT_TRUE(controller.NoAdsDialogCanvas->activeSelf());
}

// Documents under which shows are not allowed, either because there is no record at all or because
// the record's showAd is not 1.
struct OffCase {
  const char* name;
  const char* document;
  bool present;  ///< whether the document gives a record
};

void PrintTo(const OffCase& c, std::ostream* os) { *os << c.name; }

class ShowsNotAllowedTest : public UnyControllerTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(ShowsNotAllowedTest, ShowRequestsDoNothingAndLogNothing) {
  const OffCase& c = GetParam();
  AdController& controller = addConfiguredController(c.document);
  // Confirms that the row tests what it claims: "[]" gives no record, while "{}" gives one that
  // still does not allow shows.
  ASSERT_EQ(controller.GetAdInfo() != nullptr, c.present);
  // Discards what the setup logged, so the empty log expected below speaks for the four requests
  // alone.
  logs().takeSinceMark();

  controller.ShowRewardedAd();
  controller.ShowInterstitialAd();
  controller.ShowBannerAd();
  controller.HideBannerAd();
  // Leaves time for a delayed show or dialog before the counters are read.
  frames(60);

  EXPECT_TRUE(logs().takeSinceMark().empty());
  EXPECT_EQ(uny().showRequests, 0);
  EXPECT_EQ(uny().bannerShows, 0);
  EXPECT_EQ(adSim().unyBanner(), std::nullopt);
  EXPECT_FALSE(controller.NoAdsDialogCanvas->activeSelf());
}

// The values 0, 2 and -1 show that showAd is compared with exactly 1. A test for nonzero or for
// positive would let 2 through.
INSTANTIATE_TEST_SUITE_P(Configurations, ShowsNotAllowedTest,
                         ::testing::Values(OffCase{"Absent", "[]", false},
                                           OffCase{"EmptyDocument", "{}", true},
                                           OffCase{"ShowAdZero", R"({"showAd":0})", true},
                                           OffCase{"ShowAdTwo", R"({"showAd":2})", true},
                                           OffCase{"ShowAdMinusOne", R"({"showAd":-1})", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

/// One AdShower operation, what it logs at once, and whether it asks uny for a rewarded or other ad.
struct ShowerCase {
  const char* name;
  // A pointer to a member function, so one test body can run any of the forwarding methods.
  void (AdShower::*op)();
  // The exact lines in order. An empty list means that the operation must log nothing.
  std::vector<std::string> lines;
  int showRequests;
  bool pays;
};

void PrintTo(const ShowerCase& c, std::ostream* os) { *os << c.name; }

class AdShowerTest : public UnyControllerTest, public ::testing::WithParamInterface<ShowerCase> {};

TEST_P(AdShowerTest, LogsAndForwardsToTheController) {
  const ShowerCase& c = GetParam();
  AdController& controller = ready();
  AdShower* shower = nullptr;
  engine().build([&] { shower = &engine().createObject("AdShower").addComponent<AdShower>(); });
  // With the menu key set, a completed rewarded ad pays and an interstitial does not. The
  // getReward key thus tells which kind was asked for, since both log the same "uny Show".
  prefs().setInt(keys::menuScene, 1);
  logs().takeSinceMark();

  (shower->*c.op)();
  // Read before another frame runs, so these are the lines the operation wrote during the call,
  // not those of the ad that follows.
  std::vector<std::string> lines;
  for (const auto& line : logs().takeSinceMark()) lines.push_back(line.text);
  EXPECT_EQ(lines, c.lines);

  // For operations that ask for no ad this holds at once. The ten frames after it would then
  // reveal a late request.
  runUntil([&] { return showsEnded() == c.showRequests && loadsSettled(); });
  frames(10);
  EXPECT_EQ(uny().showRequests, c.showRequests);
  EXPECT_EQ(prefs().hasKey(keys::getReward), c.pays);
  EXPECT_EQ(controller.successUnlock->timesPlayed(), c.pays ? 1 : 0);
}

// The two rewarded operations behave alike here, and ShowInterAds differs from them only in not
// paying. The last two must ask uny for nothing.
INSTANTIATE_TEST_SUITE_P(
    Operations, AdShowerTest,
    ::testing::Values(ShowerCase{"ShowRewardedAds", &AdShower::ShowRewardedAds, {"uny Show"}, 1, true},
                      ShowerCase{
                          "ShowRewardedAdsCoin", &AdShower::ShowRewardedAdsCoin, {"uny Show"}, 1, true},
                      ShowerCase{"ShowInterAds", &AdShower::ShowInterAds, {"uny Show"}, 1, false},
                      ShowerCase{"ShowOdelOn", &AdShower::ShowOdelOn, {"odel true"}, 0, false},
                      ShowerCase{"ShowNextAds", &AdShower::ShowNextAds, {}, 0, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(UnyControllerTest, LoadsThatAlwaysFailAreRetriedOncePerFrameWithoutPilingUp) {
  unyProfile().setFill(AdKind::Interstitial, false);
  unyProfile().setFill(AdKind::Rewarded, false);
  // With no latency each failure is answered at once, which drives the retries as fast as the
  // controller allows and would expose a loop within one frame.
  unyProfile().loadLatencySeconds = 0.0;
  addConfiguredController(kOn);
  ASSERT_TRUE(runUntil([&] { return uny().loadRequests >= 2; }));

  constexpr int kFrames = 36000;  // ten minutes at 60 frames per second
  const int loadsBefore = uny().loadRequests;
  std::size_t mostPending = 0;
  for (int i = 0; i < kFrames; ++i) {
    frames(1);
    // The largest queue length seen over the run. Retries that put in more work than each frame
    // takes out would make it grow without limit.
    mostPending = std::max(mostPending, engine().mainThread().pending());
  }
  const int loads = uny().loadRequests - loadsBefore;
  // Two placements over 36000 frames give 72000 loads, with 4 either way for the edges of the run.
  // Too many means that retry chains are multiplying, and too few means that one has died.
  EXPECT_LE(loads, 2 * kFrames + 4);
  EXPECT_GE(loads, 2 * kFrames - 4);  // both placements, every frame, to the end
  EXPECT_LE(mostPending, 4u);

  // Once ads fill again the retries stop.
  unyProfile().setFill(AdKind::Interstitial, true);
  unyProfile().setFill(AdKind::Rewarded, true);
  // Lets retries already queued find a filled ad before the count is taken as settled.
  frames(10);
  const int settled = uny().loadRequests;
  frames(600);
  EXPECT_EQ(uny().loadRequests, settled);
}

// Every failed show asks for the next load; one asked for while another is under way would keep a
// second chain of retries going beside the first, for good.
TEST_F(UnyControllerTest, ShowFailuresDuringFailingLoadsKeepOneRetryPerPlacement) {
  AdController& controller = addConfiguredController(kOn);
  // Only the rewarded placement fails, which is also why ready() is not used: it waits for both
  // placements to fill.
  unyProfile().setFill(AdKind::Rewarded, false);
  // The first failure has to have happened, so that a retry chain is running before the shows try
  // to start another.
  ASSERT_TRUE(runUntil([&] { return uny().kind(AdKind::Rewarded).loadsFailed >= 1; }));
  for (int i = 0; i < 5; ++i) {
    controller.ShowRewardedAd();
    // The gap of seven frames spreads the five shows over different moments of the retry cycle,
    // some of which may fall while a load is under way.
    frames(7);
  }
  const int before = uny().kind(AdKind::Rewarded).loadsFailed;
  frames(600);  // ten seconds: one retry every half second
  // Ten seconds at one retry every half second make 20 failures, and one more may fall on the
  // edge. A second chain beside the first would bring about 40.
  EXPECT_LE(uny().kind(AdKind::Rewarded).loadsFailed - before, 21);
}

TEST_F(UnyControllerTest, NoKeyOrIdReachesTheLog) {
  // This id has seven digits and so passes the length check below, which the four digits of kOn
  // would not.
  AdController& controller = ready(R"({"showAd":1,"androidGameId":8675309})");
  game().start();  // the menu's own copy of the controller removes itself; its managers start
  frames(120);
  // Makes sure that the menu and its managers really started, so that their log lines are among
  // those searched.
  ASSERT_EQ(engine().scenes().activeScene().name, "Menu");
  ASSERT_EQ(AdController::Instance(engine()).tryGet(), &controller);
  prefs().setInt(keys::menuScene, 1);
  watch([&] { controller.ShowRewardedAd(); });
  watch([&] { controller.ShowInterstitialAd(); });
  controller.ShowBannerAd();
  // Failures are logged with details passed on from the network, so this path is run as well
  // before the log is searched.
  unyProfile().showOutcome = ShowOutcome::Failed;
  watch([&] { controller.ShowRewardedAd(); });
  frames(120);

  const Settings& s = game().settings();
  // Values from the settings, plus the game id, which comes from the configuration document
  // instead.
  const std::vector<std::string> secrets = {s.maxSdkKey,      s.odelAppKey,          s.odelStandaloneAppKey,
                                            s.pushAppId,      s.maxInterstitialUnit, s.maxRewardedUnit,
                                            s.maxAppOpenUnit, s.unyBanner,           s.unyInterstitial,
                                            s.unyRewarded,    controller._gameId};
  const auto lines = logs().lines();
  // Guards against an empty pass: with hardly any lines logged, the search below would find
  // nothing and prove nothing.
  ASSERT_GT(lines.size(), 10u);
  for (const std::string& secret : secrets) {
    ASSERT_GE(secret.size(), 7u);  // a short value would match by chance
    for (const auto& line : lines) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace lh
