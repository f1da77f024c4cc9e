// Simulated uny network: timing of its listener events, show sequences, placements, dead owners.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/sim/sim_uny.hpp"
#include "sim_fixture.hpp"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives the simulated uny network through initialize, load and show, with a recorder as the
// listener, and compares the recorded strings with the expected sequence. Nothing reaches the
// recorder until advance or run moves the clock and delivers the queue, so each test decides what
// is due. A network must be initialised before it loads, and a placement loaded before it shows;
// the fixture's helpers do these steps and clear the recorder afterwards. Statistics and the log
// give a second view where events alone cannot tell what happened.
const std::string kRewarded = "Rewarded_Android";
const std::string kInterstitial = "Interstitial_Android";

// One object is both the listener for all three kinds of call and the owner whose token decides
// whether events are still delivered. Each event becomes one string, so a test can check content
// and order in a single comparison.
class UnyRecorder : public Recorder, public UnyInitListener, public UnyLoadListener, public UnyShowListener {
 public:
  void onInitializationComplete() override { events.push_back("init complete"); }
  // Keeps the message as well as the kind; the load and show failures below record the kind only.
  void onInitializationFailed(AdErrorKind error, const std::string& message) override {
    events.push_back("init failed " + std::string(adErrorKindName(error)) + " " + message);
  }
  void onAdLoaded(const std::string& id) override { events.push_back("loaded " + id); }
  void onAdFailedToLoad(const std::string& id, AdErrorKind error, const std::string&) override {
    events.push_back("load failed " + id + " " + std::string(adErrorKindName(error)));
  }
  void onShowFailure(const std::string& id, AdErrorKind error, const std::string&) override {
    events.push_back("failure " + id + " " + std::string(adErrorKindName(error)));
  }
  void onShowStart(const std::string& id) override { events.push_back("start " + id); }
  void onShowClick(const std::string& id) override { events.push_back("click " + id); }
  void onShowComplete(const std::string& id, UnyCompletionState state) override {
    // Indexed by the numeric value of the state, so the words must stand in the same order as the
    // enumerators of UnyCompletionState.
    const char* names[] = {"skipped", "completed", "undetermined"};
    events.push_back("complete " + id + " " + names[static_cast<int>(state)]);
  }
};

class UnySimTest : public SimAdsTest {
 protected:
  // Refers to the profile the network itself uses, so a test can change behaviour between two
  // calls.
  SimAdProfile& profile() { return ads_.profile(AdNetwork::Uny); }

  // Half a second covers the default latency, so the network is ready on return. Clearing the
  // events leaves a test with only those it causes itself.
  void initialise() {
    ads_.uny().initialize("1234567", false, rec_);
    run(0.5);
    rec_.events.clear();
  }
  // Needs an initialised network. The answer to the load is wiped with the other events, so a load
  // that got no fill shows up only when a later show fails.
  void loadAndWait(const std::string& placement) {
    ads_.uny().load(placement, rec_);
    run(0.5);
    rec_.events.clear();
  }

  UnyRecorder rec_;
};

TEST_F(UnySimTest, InitialisationAnswersAfterTheLatencyNeverInsideTheCall) {
  ads_.uny().initialize("1234567", false, rec_);
  EXPECT_THAT(rec_.events, IsEmpty());
  // The two frames bracket the 0.5 s latency: nothing at 0.45 s, the answer by 0.55 s.
  advance(0.45);
  EXPECT_THAT(rec_.events, IsEmpty());
  advance(0.1);
  EXPECT_THAT(rec_.events, ElementsAre("init complete"));
}

TEST_F(UnySimTest, InitialisationFailureCarriesTheKindAndMessage) {
  profile().initSucceeds = false;
  profile().initError = {AdErrorKind::NetworkError, "offline"};
  ads_.uny().initialize("1234567", false, rec_);
  // An empty key fails with its own error, whatever failure the profile is set to give.
  ads_.uny().initialize("", false, rec_);
  run(0.5);
  EXPECT_THAT(rec_.events, ElementsAre("init failed network_error offline",
                                       "init failed invalid_argument initialised without a key"));
  // Nothing is served after a failed initialisation.
  rec_.events.clear();
  ads_.uny().load(kRewarded, rec_);
  ads_.uny().show(kRewarded, rec_);
  run(0.5);
  // The load was requested first, yet the show's failure comes first: a refused show does not wait
  // as long as a load's answer.
  EXPECT_THAT(rec_.events, ElementsAre("failure Rewarded_Android not_initialized",
                                       "load failed Rewarded_Android not_initialized"));
}

TEST_F(UnySimTest, LoadAnswersAfterTheLatencyByFill) {
  initialise();
  profile().setFill(AdKind::Interstitial, false);
  ads_.uny().load(kRewarded, rec_);
  ads_.uny().load(kInterstitial, rec_);
  advance(0.45);
  EXPECT_THAT(rec_.events, IsEmpty());
  advance(0.1);
  // Both loads were made at the same moment with the same latency, so their answers keep the order
  // of the calls.
  EXPECT_THAT(rec_.events,
              ElementsAre("loaded Rewarded_Android", "load failed Interstitial_Android no_fill"));
  const SimAdStats& stats = ads_.stats(AdNetwork::Uny);
  EXPECT_EQ(stats.loadRequests, 2);
  EXPECT_EQ(stats.loadsFilled, 1);
  EXPECT_EQ(stats.loadsFailed, 1);
}

struct ShowCase {
  ShowOutcome outcome;
  bool click;
  std::vector<std::string> events;
};

class UnyShowTest : public UnySimTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(UnyShowTest, ShowFollowsTheProfileInEventOrder) {
  initialise();
  loadAndWait(kRewarded);
  // Set after the load and still obeyed: outcome and click are taken from the profile no earlier
  // than the show.
  profile().showOutcome = GetParam().outcome;
  profile().clickDuringShow = GetParam().click;
  ads_.uny().show(kRewarded, rec_);
  EXPECT_THAT(rec_.events, IsEmpty());
  // Stops within the default show length of 3.0 s; the further 0.5 s below carries the clock past
  // the end.
  run(2.9);
  // The ad is still running: only what happens at its start has arrived.
  const std::size_t atStart = GetParam().outcome == ShowOutcome::Failed ? 1 : GetParam().click ? 2 : 1;
  // A failed show has just its failure event. Otherwise there is the start, plus the click if the
  // profile asks for one, which makes two.
  EXPECT_EQ(rec_.events.size(), atStart);
  run(0.5);
  EXPECT_EQ(rec_.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, UnyShowTest,
    testing::Values(
        ShowCase{
            ShowOutcome::Completed, false, {"start Rewarded_Android", "complete Rewarded_Android completed"}},
        ShowCase{ShowOutcome::Skipped,
                 true,
                 {"start Rewarded_Android", "click Rewarded_Android", "complete Rewarded_Android skipped"}},
        ShowCase{ShowOutcome::Failed, false, {"failure Rewarded_Android show_failed"}}),
    [](const testing::TestParamInfo<ShowCase>& caseInfo) {
      return std::string(showOutcomeName(caseInfo.param.outcome)) + (caseInfo.param.click ? "WithClick" : "");
    });

TEST_F(UnySimTest, AShowUsesUpTheLoadAndAnUnloadedPlacementFails) {
  initialise();
  // This failure arrives while loadAndWait runs and is cleared there. Only the statistics keep it,
  // which is why showsFailed is 2 below while one failure is recorded.
  ads_.uny().show(kInterstitial, rec_);
  loadAndWait(kRewarded);
  ads_.uny().show(kRewarded, rec_);
  // The first show has already used up the load, so this one fails at once, between the start and
  // the end of the ad still running.
  ads_.uny().show(kRewarded, rec_);
  run(3.5);
  EXPECT_THAT(rec_.events, ElementsAre("start Rewarded_Android", "failure Rewarded_Android not_ready",
                                       "complete Rewarded_Android completed"));
  EXPECT_EQ(ads_.stats(AdNetwork::Uny).showsFailed, 2);
  EXPECT_EQ(ads_.stats(AdNetwork::Uny).showsCompleted, 1);
  // The log names the kind of ad, not the placement id, and says "completed" where a profile would
  // say "complete".
  EXPECT_TRUE(capture_->contains("sim uny: show rewarded completed"));
}

TEST_F(UnySimTest, ADestroyedOwnerReceivesNothing) {
  UnyRecorder doomed;
  ads_.uny().initialize("1234567", false, doomed);
  run(0.5);
  ads_.uny().load(kRewarded, doomed);
  run(0.5);
  ads_.uny().load(kInterstitial, doomed);
  ads_.uny().show(kRewarded, doomed);
  // One frame is enough for the show to start, but not for the interstitial load, which needs 0.5
  // s, or for the end of the show.
  advance(0.1);
  ASSERT_THAT(doomed.events,
              ElementsAre("init complete", "loaded Rewarded_Android", "start Rewarded_Android"));
  doomed.destroy();
  // Long enough for both pending events, the load's answer and the show's completion, to fall due
  // after the owner is gone.
  run(4.0);
  EXPECT_EQ(doomed.events.size(), 3u);
  // The show and the load still ran their course in the network; only the delivery was dropped.
  EXPECT_EQ(ads_.stats(AdNetwork::Uny).showsCompleted, 1);
  EXPECT_EQ(ads_.stats(AdNetwork::Uny).loadsFilled, 2);
}

TEST_F(UnySimTest, AProfileChangeTakesEffectOnTheNextLoad) {
  initialise();
  ads_.uny().load(kRewarded, rec_);
  // The load above is already under way and keeps the fill and the 0.5 s latency it was made with.
  profile().setFill(AdKind::Rewarded, false);
  profile().loadLatencySeconds = 2.0;
  run(0.5);
  ads_.uny().load(kRewarded, rec_);
  // The second load waits 2.0 s: nothing new after 1.5 s, and the answer is in after 2.1 s.
  run(1.5);
  EXPECT_THAT(rec_.events, ElementsAre("loaded Rewarded_Android"));
  run(0.6);
  EXPECT_THAT(rec_.events, ElementsAre("loaded Rewarded_Android", "load failed Rewarded_Android no_fill"));
}

struct PlacementCase {
  const char* name;
  UnyPlacements placements;
  const char* placement;
  const char* fillOff;  ///< the kind that gets no fill, so the answer tells which kind the load was
  const char* event;
};

class UnyPlacementTest : public UnySimTest, public testing::WithParamInterface<PlacementCase> {};

// The kind of a placement is what the settings say, whatever its id reads like.
TEST_P(UnyPlacementTest, KindComesFromTheSettingsNotTheId) {
  // A kind can be seen only through its fill. "video_rewards" sits in the banner slot, so with
  // banner fill off its load must fail; a kind guessed from the id would be rewarded and would
  // load.
  const PlacementCase& c = GetParam();
  ads_.setUnyPlacements(c.placements);
  initialise();
  profile().setFill(*byName(kAdKinds, adKindName, c.fillOff), false);
  ads_.uny().load(c.placement, rec_);
  run(0.5);
  EXPECT_THAT(rec_.events, ElementsAre(c.event));
}

// In the order banner, interstitial, rewarded, with each id worded like another kind.
const UnyPlacements kOddIds{"video_rewards", "top_banner", "interstitial_plain"};

// PlainIdsFill is the opposite check: with interstitial off, a rewarded placement still loads. In
// UnknownPlacement an id from the fixture's own settings is refused, because setUnyPlacements
// replaces the earlier ids.
INSTANTIATE_TEST_SUITE_P(
    Ids, UnyPlacementTest,
    testing::Values(PlacementCase{"BannerNamedReward", kOddIds, "video_rewards", "banner",
                                  "load failed video_rewards no_fill"},
                    PlacementCase{"InterstitialNamedBanner", kOddIds, "top_banner", "interstitial",
                                  "load failed top_banner no_fill"},
                    PlacementCase{"RewardedNamedInterstitial", kOddIds, "interstitial_plain", "rewarded",
                                  "load failed interstitial_plain no_fill"},
                    PlacementCase{"PlainIdsFill", {"b", "i", "r"}, "r", "interstitial", "loaded r"},
                    PlacementCase{"UnknownPlacement", kOddIds, "Rewarded_Android", "banner",
                                  "load failed Rewarded_Android invalid_argument"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(UnySimTest, AnUnknownPlacementNeverShows) {
  initialise();
  ads_.uny().show("Video_Reward", rec_);
  run(0.5);
  // The answer is invalid_argument rather than not_ready: an unknown id is told apart from a known
  // placement that has no load.
  EXPECT_THAT(rec_.events, ElementsAre("failure Video_Reward invalid_argument"));
}

// Banners have no listener and need no load or clock step here: unyBanner gives the position while
// one is up and nullopt otherwise.
TEST_F(UnySimTest, BannerShowsOnlyWhenInitialisedAndFilled) {
  ads_.uny().showBanner("Banner_Android");
  EXPECT_EQ(ads_.unyBanner(), std::nullopt);
  initialise();
  ads_.uny().setBannerPosition(UnyBannerPosition::TopCenter);
  ads_.uny().showBanner("Banner_Android");
  EXPECT_EQ(ads_.unyBanner(), UnyBannerPosition::TopCenter);
  ads_.uny().hideBanner();
  EXPECT_EQ(ads_.unyBanner(), std::nullopt);
  profile().setFill(AdKind::Banner, false);
  ads_.uny().showBanner("Banner_Android");
  EXPECT_EQ(ads_.unyBanner(), std::nullopt);
  // Of the three showBanner calls only the middle one counts, as the first came before
  // initialisation and the last had no fill.
  EXPECT_EQ(ads_.stats(AdNetwork::Uny).bannerShows, 1);
}

}  // namespace
}  // namespace lh
