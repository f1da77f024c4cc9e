// The bundle as a whole: fan and push start-up, no keys or ids in the log, the same run gives the same log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim_fixture.hpp"

namespace lh {
namespace {

class SimAdNetworksTest : public SimAdsTest {};

// Four calls make two requests. The second call comes while the first is still unanswered and the
// fourth after a success, so neither counts; the third follows a failure and does.
TEST_F(SimAdNetworksTest, FanInitialisesOnceButMayRetryAfterAFailure) {
  ads_.profile(AdNetwork::Fan).initSucceeds = false;
  ads_.fan().initialize();
  ads_.fan().initialize();
  run(0.5);
  // Changed only after the failing answer has had its half second, so that the next call is a
  // retry and not part of the first attempt.
  ads_.profile(AdNetwork::Fan).initSucceeds = true;
  ads_.fan().initialize();
  run(0.5);
  ads_.fan().initialize();
  run(0.5);
  EXPECT_EQ(ads_.stats(AdNetwork::Fan).initRequests, 2);
  EXPECT_TRUE(capture_->contains("sim fan: initialised"));
}

TEST_F(SimAdNetworksTest, PushNeedsAnAppId) {
  ads_.push().initialize("");
  EXPECT_FALSE(ads_.pushInitialized());
  EXPECT_TRUE(capture_->contains("sim push: initialise without an app id"));
  ads_.push().initialize("0a1b2c3d-0000-4000-8000-00000000abcd");
  // No run() stands before this check: push is initialised inside the call itself, where fan's
  // answer takes time to arrive.
  EXPECT_TRUE(ads_.pushInitialized());
}

// A script object that listens to every role and forgets what it hears.
class Silent : public Object,
               public UnyInitListener,
               public UnyLoadListener,
               public UnyShowListener,
               public OdelInitListener {
 public:
  void onInitializationComplete() override {}
  void onInitializationFailed(AdErrorKind, const std::string&) override {}
  void onAdLoaded(const std::string&) override {}
  void onAdFailedToLoad(const std::string&, AdErrorKind, const std::string&) override {}
  void onShowFailure(const std::string&, AdErrorKind, const std::string&) override {}
  void onShowStart(const std::string&) override {}
  void onShowClick(const std::string&) override {}
  void onShowComplete(const std::string&, UnyCompletionState) override {}
  void onInitializationFinished(const std::vector<std::string>&) override {}
};

// Every network through its whole cycle, with keys and ids that must never reach the log.
void driveEverything(SimWorld& world, Silent& owner) {
  SimAdNetworks& ads = world.ads_;
  // Names the placements before the load and shows below use the third one. Tests that skip this
  // call use Rewarded_Android and Interstitial_Android instead.
  ads.setUnyPlacements({"SECRET-Banner", "SECRET-Interstitial", "SECRET-Rewarded"});
  ads.uny().initialize("SECRET-GAME", false, owner);
  ads.max().setSdkKey("SECRET-SDK-KEY");
  ads.max().initializeSdk();
  ads.odel().initialize("SECRET-APP-KEY", {OdelAdType::RewardedVideo}, owner);
  ads.momob().initialize(owner, [](const MomobInitStatus&) {});
  ads.fan().initialize();
  ads.push().initialize("SECRET-PUSH-ID");
  // The initialisations answer later, so they get a second before anything is loaded; the loads
  // below get their own second before the shows.
  world.run(1.0);
  ads.uny().load("SECRET-Rewarded", owner);
  ads.max().loadAd(MaxAdFormat::Rewarded, "SECRET-UNIT");
  // The caller owns this ad object. It lives to the end of the function, past the last run, so its
  // show ends while the object still exists.
  auto momobAd = ads.momob().createInterstitial("SECRET-MOMOB-UNIT");
  momobAd->load({});
  // Set before the show it is meant for; it accounts for the single uny click counted in
  // NoKeyOrIdReachesTheLog.
  ads.profile(AdNetwork::Uny).clickDuringShow = true;
  world.run(1.0);
  // The shows are asked for in the same moment but take the screen one after another, so the wait
  // at the end has to cover the sum of their lengths, not the longest.
  ads.uny().show("SECRET-Rewarded", owner);
  ads.max().showAd(MaxAdFormat::Rewarded, "SECRET-UNIT");
  ads.odel().show(OdelAdType::RewardedVideo);
  momobAd->show();
  // The first show has already used up the only load, so this one is refused: uny ends with one
  // show completed and one failed, and four ads reach the screen, not five.
  ads.uny().show("SECRET-Rewarded", owner);
  // Four ads on screen in turn.
  world.run(13.0);
}

// Keeps the text alone, so comparing two logs this way says nothing about the level of their
// lines.
std::vector<std::string> texts(const std::vector<LogLine>& lines) {
  std::vector<std::string> result;
  for (const LogLine& line : lines) result.push_back(line.text);
  return result;
}

TEST_F(SimAdNetworksTest, NoKeyOrIdReachesTheLog) {
  Silent owner;
  driveEverything(*this, owner);
  const std::vector<std::string> lines = texts(capture_->lines());
  // Proves that the run did log its shows; with an empty log the search below would pass without
  // checking anything.
  EXPECT_THAT(lines, testing::Contains("sim uny: show rewarded completed"));
  // Each key, id and placement given in driveEverything contains this word, so one search covers
  // them all.
  for (const std::string& line : lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  EXPECT_EQ(ads_.stats(AdNetwork::Uny).showsCompleted, 1);
  EXPECT_EQ(ads_.stats(AdNetwork::Uny).showsFailed, 1);
  EXPECT_EQ(ads_.stats(AdNetwork::Uny).clicks, 1);
  EXPECT_EQ(ads_.stats(AdNetwork::Max).showsCompleted, 1);
  EXPECT_EQ(ads_.stats(AdNetwork::Odel).showsCompleted, 1);
  EXPECT_EQ(ads_.stats(AdNetwork::Momob).showsCompleted, 1);
}

// What the state panel shows a tester: per kind, loaded or not, the last error, shows and completions.
TEST_F(SimAdNetworksTest, KindFiguresTellWhyAnAdDidNotShow) {
  Silent owner;
  ads_.uny().initialize("game", false, owner);
  run(0.5);
  EXPECT_TRUE(ads_.initialised(AdNetwork::Uny));
  EXPECT_FALSE(ads_.initialised(AdNetwork::Max));
  // Turns off one kind only: of the two loads that follow, rewarded fills and interstitial fails.
  ads_.profile(AdNetwork::Uny).setFill(AdKind::Interstitial, false);
  ads_.uny().load("Rewarded_Android", owner);
  ads_.uny().load("Interstitial_Android", owner);
  run(0.5);
  EXPECT_TRUE(ads_.loaded(AdNetwork::Uny, AdKind::Rewarded));
  EXPECT_FALSE(ads_.loaded(AdNetwork::Uny, AdKind::Interstitial));
  ads_.uny().show("Rewarded_Android", owner);
  ads_.uny().show("Interstitial_Android", owner);
  run(3.5);
  EXPECT_FALSE(ads_.loaded(AdNetwork::Uny, AdKind::Rewarded)) << "a show uses its load up";

  const SimKindStats& rewarded = ads_.stats(AdNetwork::Uny).kind(AdKind::Rewarded);
  EXPECT_EQ(rewarded.loadsFilled, 1);
  EXPECT_EQ(rewarded.shows, 1);
  EXPECT_EQ(rewarded.completions, 1);
  EXPECT_FALSE(rewarded.lastError);
  const SimKindStats& interstitial = ads_.stats(AdNetwork::Uny).kind(AdKind::Interstitial);
  EXPECT_EQ(interstitial.loadsFailed, 1);
  // A refused show counts as a show too, so shows 1 with completions 0 is how the figures tell of
  // a refusal.
  EXPECT_EQ(interstitial.shows, 1);
  EXPECT_EQ(interstitial.completions, 0);
  ASSERT_TRUE(interstitial.lastError);
  EXPECT_EQ(interstitial.lastError->kind, AdErrorKind::NotReady) << "the refused show came after the no-fill";
}

// Momob hands its ads out as objects; an ad counts as loaded while a live object holds it unshown.
TEST_F(SimAdNetworksTest, MomobCountsTheAdsItsObjectsHold) {
  auto first = ads_.momob().createInterstitial("unit");
  auto second = ads_.momob().createInterstitial("unit");
  first->load({});
  second->load({});
  run(0.5);
  EXPECT_TRUE(ads_.loaded(AdNetwork::Momob, AdKind::Interstitial));
  first->show();
  // The first ad stops counting as soon as show() is called; it is the second object, with the
  // same unit id, that keeps this true.
  EXPECT_TRUE(ads_.loaded(AdNetwork::Momob, AdKind::Interstitial));
  // Destroying an unshown ad gives up its load at once, with no frame in between.
  second.reset();
  EXPECT_FALSE(ads_.loaded(AdNetwork::Momob, AdKind::Interstitial));

  Silent owner;
  // The loaded ad arrives as an object the callback owns. It is moved out here because it would
  // otherwise die with the callback, and the kind would no longer count as loaded.
  std::unique_ptr<MomobAppOpenAd> appOpen;
  ads_.momob().loadAppOpenAd(
      "unit", MomobOrientation::LandscapeLeft, {}, owner,
      [&](std::unique_ptr<MomobAppOpenAd> ad, std::optional<AdError>) { appOpen = std::move(ad); });
  run(0.5);
  EXPECT_TRUE(ads_.loaded(AdNetwork::Momob, AdKind::AppOpen));
  appOpen->show();
  EXPECT_FALSE(ads_.loaded(AdNetwork::Momob, AdKind::AppOpen));
}

TEST_F(SimAdNetworksTest, DiagnosticScreensReachLiveHandlersLater) {
  Recorder panel, gone;
  std::vector<std::string> opened;
  for (Recorder* who : {&panel, &gone}) {
    // `who` is captured by value since the loop changes it, while `panel` and `opened` outlive the
    // handlers' calls and are held by reference.
    ads_.addScreenHandler(*who, [&opened, who, &panel](AdNetwork network, SimScreen screen) {
      opened.push_back(std::string(who == &panel ? "panel " : "gone ") + std::string(adNetworkName(network)) +
                       " " + std::string(simScreenName(screen)));
    });
  }
  ads_.max().showMediationDebugger();
  ads_.momob().showMediationTestSuite();
  EXPECT_TRUE(opened.empty()) << "never inside the call";
  // Destroyed after two screens were asked for but before they are delivered: its handler must
  // hear of neither, so the list below has no "gone" entry.
  gone.destroy();
  ads_.momob().openAdInspector(panel, [](std::optional<AdError>) {});
  advance(0.1);
  EXPECT_THAT(opened, testing::ElementsAre("panel max mediation debugger", "panel momob mediation test suite",
                                           "panel momob ad inspector"));
  // The test suite and the inspector; the mediation debugger belongs to max.
  EXPECT_EQ(ads_.stats(AdNetwork::Momob).screensOpened, 2);
}

TEST(SimAdNetworksDeterminism, TheSameRunGivesTheSameLog) {
  SimWorld first, second;
  Silent firstOwner, secondOwner;
  driveEverything(first, firstOwner);
  // Runs in the same process after the first world has finished, so any state the two shared and
  // logged would show up as a difference.
  driveEverything(second, secondOwner);
  EXPECT_EQ(texts(first.capture_->lines()), texts(second.capture_->lines()));
}

TEST(SimAdNetworksLifetime, EventsStillQueuedWhenTheNetworksGoAreDropped) {
  MainThreadQueue queue;
  Log log;
  HeadlessAdPresenter presenter(queue);
  Silent owner;
  // Held by pointer so that it can go before the queue, the log, the presenter and the owner,
  // which are declared earlier and outlive it.
  auto ads = std::make_unique<SimAdNetworks>(queue, log, presenter);
  // Takes the absolute time, not a step: each call below has to pass a later value than the last.
  auto deliver = [&queue](double now) {
    queue.deliver(now, [](const MainThreadQueue::Task& task) { task(); });
  };
  ads->max().setSdkKey("key");
  ads->max().initializeSdk();
  deliver(1.0);
  ads->max().loadAd(MaxAdFormat::Rewarded, "unit");
  deliver(2.0);
  // One show on screen (the presenter holds its answer) and one initialisation on the way.
  ads->max().showAd(MaxAdFormat::Rewarded, "unit");
  deliver(2.1);
  ads->uny().initialize("game", false, owner);
  // Two answers are outstanding here, the end of the max show and uny's initialisation, and both
  // would come back to networks that no longer exist.
  ads.reset();
  deliver(10.0);
  // A second delivery picks up whatever the first may have queued in its turn, before the queue is
  // expected to be empty.
  deliver(10.1);
  EXPECT_EQ(queue.pending(), 0u);
}

}  // namespace
}  // namespace lh
