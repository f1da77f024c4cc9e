// The momob network's managers against the simulated network: adapters, the one surviving manager,
// the app-open ad on each return to the foreground, the first-launch mark, interstitial requesters and
// the diagnostic screens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_controller.hpp"
#include "ads/ads_manager.hpp"
#include "ads/app_open_ad_manager.hpp"
#include "ads/inters_menu.hpp"
#include "ads/mediation_manager.hpp"
#include "ads/momob_interstitials.hpp"
#include "ads/reward_adm.hpp"
#include "ads/test_suite.hpp"
#include "core/keys.hpp"
#include "network_fixture.hpp"
#include "platform/settings/settings.hpp"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// These tests put the momob managers into a simulated engine, move it on by frames and read the
// outcome from the log, the preferences and the network's counters. Settings, stored marks and ad
// profiles are mostly arranged before a manager is built, because its first loads are answered
// during the run that follows. newLines() also moves the log mark, so a bare call throws away
// earlier lines and the next call returns just what the step under test logged. Counters add up
// over a test, so later expectations include earlier shows.
class MomobTest : public test::NetworkFixture {
 protected:
  SimAdProfile& profile() { return adSim().profile(AdNetwork::Momob); }
  Settings& settings() { return engine().services().get<Settings>(); }

  /// A manager with the menu's router and reward bookkeeping; `withRouter` false leaves AdObjInters empty.
  MediationManager& manager(bool withRouter = true) {
    MediationManager* made = nullptr;
    // The objects are made in one batch, so both references are in place before the manager wakes.
    // Each call makes a fresh set, which the single-manager test uses to produce a copy.
    engine().build([&] {
      GameObject& inters = engine().createObject("IntersMenu");
      inters.addComponent<IntersMenu>();
      GameObject& reward = engine().createObject("RewardAdm");
      reward.addComponent<RewardAdm>();
      made = &engine().createObject("MediationManager").addComponent<MediationManager>();
      if (withRouter) made->AdObjInters = inters;
      made->AdObjReward = reward;
    });
    return *made;
  }
  // Counts answered loads whether or not an ad came back. With no unit id a load cannot fill, so
  // counting the filled ones alone would miss the attempts.
  int appOpenLoads() {
    return kind(AdNetwork::Momob, AdKind::AppOpen).loadsFilled +
           kind(AdNetwork::Momob, AdKind::AppOpen).loadsFailed;
  }
  // Each change of state gets its own two frames, so the managers meet a background phase and then
  // a foreground phase, and the log lines and shows are there when the caller checks.
  void toBackgroundAndBack() {
    adSim().setAppForeground(false);
    frames(2);
    adSim().setAppForeground(true);
    frames(2);
  }
};

TEST_F(MomobTest, EachReadyAdapterIsLoggedAndLoadsAnAppOpenAd) {
  addConfiguredController("{}");
  profile().adapters = {{"alpha", true}, {"beta", false}, {"gamma", true}, {"delta", true}};
  newLines();
  manager();
  run(1.1);
  const std::vector<std::string> lines = newLines();
  std::vector<std::string> adapters;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(adapters),
               [](const std::string& line) { return line.rfind("Adapter: ", 0) == 0; });
  // The lines come in name order, not profile order: gamma is listed before delta above but is
  // logged after it.
  EXPECT_THAT(adapters, ElementsAre("Adapter: alpha is initialized.", "Adapter: beta not ready.",
                                    "Adapter: delta is initialized.", "Adapter: gamma is initialized."));
  // One load for each of alpha, gamma and delta; beta is not ready and starts none.
  EXPECT_EQ(appOpenLoads(), 3);
}

// The handler logs alpha, then needs the router before it can load. With AdObjInters empty it gets
// no further, so beta is never reported and no load is counted.
TEST_F(MomobTest, WithoutTheRouterTheHandlerStopsBeforeTheFirstAppOpenLoad) {
  addConfiguredController("{}");
  profile().adapters = {{"alpha", true}, {"beta", true}};
  newLines();
  manager(false);
  run(1.1);
  const std::vector<std::string> lines = newLines();
  EXPECT_THAT(lines, Contains("Adapter: alpha is initialized."));
  EXPECT_THAT(lines, Not(Contains("Adapter: beta is initialized.")));
  EXPECT_EQ(appOpenLoads(), 0);
}

TEST_F(MomobTest, OneManagerLivesForTheRunAndACopyRemovesItself) {
  addConfiguredController("{}");
  newLines();
  MediationManager& first = manager();
  frames(1);
  // The second call builds a whole new set beside the first; the frames after it give the copy
  // time to notice the existing instance and remove itself.
  manager();
  frames(2);
  EXPECT_THAT(newLines(), testing::IsSupersetOf({"again", "not again"}));
  EXPECT_EQ(MediationManager::Instance(engine()).tryGet(), &first);
  EXPECT_EQ(engine().find("MediationManager"), &first.gameObject()) << "the copy's object is gone";
  // Enough time for a surviving copy to have started the network too; the count of one shows that
  // just the first manager did.
  run(1.0);
  EXPECT_EQ(stats(AdNetwork::Momob).initRequests, 1);
  EXPECT_TRUE(first.gameObject().persistent());
}

// With a unit id, so the app-open ad can load at all (the shipped settings leave it empty).
class AppOpen : public MomobTest {
 protected:
  // The unit is set in the constructor, before a test body can build a manager or ask for a load.
  AppOpen() { settings().momobAppOpenUnit = "app-open-unit"; }
  int appOpenShows() { return kind(AdNetwork::Momob, AdKind::AppOpen).shows; }
};

TEST_F(AppOpen, TheFirstLaunchMarksItselfAndTheNextReturnShowsTheHeldAd) {
  addConfiguredController(R"({"appAdAdmob":1})");
  manager();
  run(1.1);
  // Without a held ad the zero shows below would prove nothing, so the test stops here if the load
  // did not fill.
  ASSERT_TRUE(adSim().loaded(AdNetwork::Momob, AdKind::AppOpen));
  newLines();
  toBackgroundAndBack();
  EXPECT_THAT(newLines(), testing::IsSupersetOf({"App State is Background", "App State is Foreground"}));
  EXPECT_EQ(appOpenShows(), 0);
  // The default of -1 tells a missing key from the 0 that the first return writes. The disk copy
  // is still absent because setting a preference does not save it.
  EXPECT_EQ(prefs().getInt(keys::firstTime, -1), 0);
  EXPECT_EQ(onDisk(keys::firstTime), test::kAbsent) << "written, not saved";

  toBackgroundAndBack();
  EXPECT_EQ(appOpenShows(), 1);
  // The fixture's shows last 0.2 seconds, so one second covers both the dismissal and the
  // following load.
  run(1.0);  // dismissed: dropped, and the next one loads
  EXPECT_TRUE(adSim().loaded(AdNetwork::Momob, AdKind::AppOpen));
  toBackgroundAndBack();
  EXPECT_EQ(appOpenShows(), 2);
}

TEST_F(AppOpen, AReturnWhileTheAdIsOnScreenShowsNoSecond) {
  // With the first-launch mark already present, the first return may show an ad.
  prefs().setInt(keys::firstTime, 0);
  addConfiguredController(R"({"appAdAdmob":1})");
  // The second return comes a little over one second after the first, well inside these five
  // seconds.
  profile().showSeconds = 5.0;
  manager();
  run(1.1);
  toBackgroundAndBack();
  run(1.0);  // still on screen
  toBackgroundAndBack();
  EXPECT_EQ(appOpenShows(), 1);
}

TEST_F(AppOpen, ReturnsAreOnlyLoggedUnlessTheConfigurationAllowsIt) {
  for (const char* document : {R"({"appAdAdmob":0})", R"({"appAdAdmob":2})", ""}) {
    SCOPED_TRACE(document);
    // The mark is set in each round, so the first-launch rule cannot be the reason that no ad
    // appears.
    prefs().setInt(keys::firstTime, 0);
    // The controller and manager of the previous round must go first, or the new document would
    // meet the old instances. The single frame lets the removal finish before the new ones are
    // built.
    if (AdController::Instance(engine())) engine().destroy(AdController::Instance(engine())->gameObject());
    if (MediationManager::Instance(engine()))
      engine().destroy(MediationManager::Instance(engine())->gameObject());
    frames(1);
    addConfiguredController(document);
    manager();
    run(1.1);
    newLines();
    toBackgroundAndBack();
    EXPECT_THAT(newLines(), Contains("App State is Foreground"));
    EXPECT_EQ(appOpenShows(), 0);
  }
}

TEST_F(AppOpen, AFailedShowDropsTheAdAndLoadsTheNext) {
  prefs().setInt(keys::firstTime, 0);
  AppOpenAdManager& appOpen = AppOpenAdManager::of(engine());
  EXPECT_EQ(&AppOpenAdManager::of(engine()), &appOpen) << "one per run";
  appOpen.LoadAd();
  run(0.6);
  ASSERT_TRUE(appOpen.holdsAd());
  // The outcome is changed after the load, so the ad is held normally and fails just when it is
  // shown.
  profile().showOutcome = ShowOutcome::Failed;
  newLines();
  appOpen.ShowAdIfAvailable();
  run(0.6);
  EXPECT_THAT(newLines(),
              testing::IsSupersetOf({"app open ad failed to show: show_failed", "app open ad loaded"}));
  // The held ad is the replacement: its loaded line was logged after the failed show.
  EXPECT_TRUE(appOpen.holdsAd());
}

TEST_F(MomobTest, TheFirstLaunchMarkIsWrittenOnceAndThenOnlyLogged) {
  AdsManager& manager = add<AdsManager>("AdsManager");
  manager.LoadAppOpenAd();
  EXPECT_EQ(prefs().getInt(keys::firstTime, -1), 0);
  EXPECT_EQ(onDisk(keys::firstTime), test::kAbsent);
  newLines();
  manager.LoadAppOpenAd();
  // ElementsAre demands exactly this one line, so the second call does nothing else that is
  // logged.
  EXPECT_THAT(newLines(), ElementsAre("It is not the first time in the game."));
  EXPECT_EQ(kind(AdNetwork::Momob, AdKind::AppOpen).loadsFilled, 0) << "it loads no ad";
}

TEST_F(MomobTest, AdsManagerStartsThePushServiceAndOpensTheTestSuite) {
  AdsManager& manager = add<AdsManager>("AdsManager");
  frames(1);
  EXPECT_TRUE(adSim().pushInitialized());
  manager.ShowMediationTestSuite();
  add<TestSuite>("TestSuite").checkInspector();
  // One screen comes from the manager's test suite call and one from checkInspector().
  EXPECT_EQ(stats(AdNetwork::Momob).screensOpened, 2);
  // These six operations are called through member pointers and must leave the network alone. The
  // counts cannot be negative, so a sum of zero means neither a load nor a show was requested.
  for (auto hook :
       {&AdsManager::LoadOpenAd, &AdsManager::InitPangleSdk, &AdsManager::LoadInterstitialAd,
        &AdsManager::ShowInterstitialAd, &AdsManager::LoadRewardedPangle, &AdsManager::ShowRewardedPangle})
    (manager.*hook)();
  EXPECT_EQ(stats(AdNetwork::Momob).showRequests + stats(AdNetwork::Momob).loadRequests, 0);
}

TEST_F(MomobTest, InterstitialRequestersShowOnlyWhatHasLoaded) {
  settings().momobInterstitialUnit = "inter-unit";
  IntersBtn& button = add<IntersBtn>("IntersBtn");
  button.showIntersAd();
  frames(1);
  EXPECT_EQ(kind(AdNetwork::Momob, AdKind::Interstitial).shows, 0) << "nothing before a request";
  button.RequestAd();
  button.showIntersAd();
  EXPECT_EQ(kind(AdNetwork::Momob, AdKind::Interstitial).shows, 0) << "nothing before the load";
  // The load is answered within this time. Of the two shows that follow, the first uses up the ad
  // and the second finds none.
  run(0.6);
  button.showIntersAd();
  button.showIntersAd();
  EXPECT_EQ(kind(AdNetwork::Momob, AdKind::Interstitial).shows, 1)
      << "an ad shows once; no new request follows";

  // Its first frame comes once the ad on screen (three seconds) has gone.
  InterScr& screen = add<InterScr>("InterScr");
  run(3.6);
  screen.showIntersAd();
  // The total includes the button's earlier show, so the screen adds one, without a RequestAd()
  // call from the test.
  EXPECT_EQ(kind(AdNetwork::Momob, AdKind::Interstitial).shows, 2) << "it requested at its first frame";
}

TEST_F(MomobTest, WithTheConfiguredEmptyUnitNoInterstitialEverLoads) {
  InterScr& screen = add<InterScr>("InterScr");
  run(0.6);
  screen.showIntersAd();
  EXPECT_EQ(kind(AdNetwork::Momob, AdKind::Interstitial).shows, 0);
  // The assertion guards the dereference below. The error kind shows that the load was refused for
  // its argument, not for want of an ad.
  ASSERT_TRUE(kind(AdNetwork::Momob, AdKind::Interstitial).lastError);
  EXPECT_EQ(kind(AdNetwork::Momob, AdKind::Interstitial).lastError->kind, AdErrorKind::InvalidArgument);
}

}  // namespace
}  // namespace lh
