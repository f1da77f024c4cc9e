// Simulated odel network: automatic loads after initialisation, callbacks to the listener set last.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sim_fixture.hpp"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Checks the simulated odel network, which loads ads by itself: after a successful initialisation
// and again after a show. The network keeps one listener for videos and one for interstitials, and
// the initialisation result goes to the listener passed with that call. A test sets the listeners
// through start(), runs the clock and compares the recorded strings; it never asks for a load
// directly.
const std::vector<OdelAdType> kBoth = {OdelAdType::Interstitial, OdelAdType::RewardedVideo};

// One object takes all three listener roles, so a single list shows the order of events across
// initialisation, videos and interstitials.
class OdelRecorder : public Recorder,
                     public OdelInitListener,
                     public OdelRewardedVideoListener,
                     public OdelInterstitialListener {
 public:
  void onInitializationFinished(const std::vector<std::string>& errors) override {
    events.push_back("init finished, errors " + std::to_string(errors.size()));
  }
  void onRewardedVideoLoaded(bool) override { events.push_back("video loaded"); }
  void onRewardedVideoFailedToLoad() override { events.push_back("video failed"); }
  void onRewardedVideoShowFailed() override { events.push_back("video show failed"); }
  void onRewardedVideoShown() override { events.push_back("video shown"); }
  void onRewardedVideoClicked() override { events.push_back("video clicked"); }
  void onRewardedVideoClosed(bool finished) override {
    events.push_back(finished ? "video closed finished" : "video closed");
  }
  void onRewardedVideoFinished(double amount, const std::string& name) override {
    // A stream prints the amount 1.0 as "1", where std::to_string would give "1.000000".
    std::ostringstream line;
    line << "video finished " << amount << " " << name;
    events.push_back(line.str());
  }
  void onRewardedVideoExpired() override { events.push_back("video expired"); }
  void onInterstitialLoaded(bool) override { events.push_back("inter loaded"); }
  void onInterstitialFailedToLoad() override { events.push_back("inter failed"); }
  void onInterstitialShowFailed() override { events.push_back("inter show failed"); }
  void onInterstitialShown() override { events.push_back("inter shown"); }
  void onInterstitialClosed() override { events.push_back("inter closed"); }
  void onInterstitialClicked() override { events.push_back("inter clicked"); }
  void onInterstitialExpired() override { events.push_back("inter expired"); }
};

class OdelSimTest : public SimAdsTest {
 protected:
  // Both listeners are in place before initialisation, since that starts the loads whose answers
  // they are to hear.
  void start(OdelRecorder& rec) {
    ads_.odel().setRewardedVideoListener(rec);
    ads_.odel().setInterstitialListener(rec);
    ads_.odel().initialize("appkey", kBoth, rec);
  }
  SimAdProfile& profile() { return ads_.profile(AdNetwork::Odel); }
};

TEST_F(OdelSimTest, InitialisationStartsOneLoadOfEachType) {
  OdelRecorder rec;
  // Makes the interstitial load fail, so the second initialisation below has exactly one ad
  // missing.
  profile().setFill(AdKind::Interstitial, false);
  start(rec);
  EXPECT_THAT(rec.events, IsEmpty());
  run(1.0);
  EXPECT_THAT(rec.events, ElementsAre("init finished, errors 0", "inter failed", "video loaded"));
  EXPECT_TRUE(ads_.odel().isLoaded(OdelAdType::RewardedVideo));
  EXPECT_FALSE(ads_.odel().isLoaded(OdelAdType::Interstitial));
  // A second initialisation loads only what is missing.
  ads_.odel().initialize("appkey", kBoth, rec);
  run(1.0);
  // Two loads from the first initialisation and one for the missing interstitial: 2 + 1 = 3. The
  // video that is already loaded is not requested again.
  EXPECT_EQ(ads_.stats(AdNetwork::Odel).loadRequests, 3);
}

TEST_F(OdelSimTest, ShowsEndAsTheProfileSaysAndTheNextAdLoadsByItself) {
  OdelRecorder rec;
  start(rec);
  run(1.0);
  // Drops the initialisation and load events, so the lists below begin with the show.
  rec.events.clear();
  ads_.odel().show(OdelAdType::RewardedVideo);
  EXPECT_FALSE(ads_.odel().isLoaded(OdelAdType::RewardedVideo));
  // Four seconds cover the whole show and the automatic load that follows it.
  run(4.0);
  EXPECT_THAT(rec.events,
              ElementsAre("video shown", "video finished 1 coins", "video closed finished", "video loaded"));

  rec.events.clear();
  // A skipped video closes without the "finished" flag and sends no "video finished" event, so no
  // reward is recorded.
  profile().showOutcome = ShowOutcome::Skipped;
  profile().clickDuringShow = true;
  ads_.odel().show(OdelAdType::RewardedVideo);
  ads_.odel().show(OdelAdType::Interstitial);
  run(4.0);
  // The interstitial reports "shown" and "clicked" before the video has closed, so these events do
  // not mean it has reached the screen.
  EXPECT_THAT(rec.events, ElementsAre("video shown", "video clicked", "inter shown", "inter clicked",
                                      "video closed", "video loaded"))
      << "the interstitial waits its turn on the screen";
  // The interstitial's time starts when the video leaves the screen, so its close and the next
  // load need these further seconds.
  run(3.0);
  EXPECT_THAT(rec.events, ElementsAre("video shown", "video clicked", "inter shown", "inter clicked",
                                      "video closed", "video loaded", "inter closed", "inter loaded"));
}

TEST_F(OdelSimTest, ShowWithNothingLoadedFails) {
  OdelRecorder rec;
  // Without a successful initialisation no automatic load starts, so there is no load event and
  // both shows fail. The result carries one error.
  profile().initSucceeds = false;
  start(rec);
  run(1.0);
  ads_.odel().show(OdelAdType::RewardedVideo);
  ads_.odel().show(OdelAdType::Interstitial);
  run(0.5);
  EXPECT_THAT(rec.events, ElementsAre("init finished, errors 1", "video show failed", "inter show failed"));
}

TEST_F(OdelSimTest, EventsGoToTheListenerSetLastWhileItsOwnerLives) {
  OdelRecorder first, second;
  start(first);
  // The next scene's manager takes over before the loads answer.
  ads_.odel().setRewardedVideoListener(second);
  run(1.0);
  // The first recorder was passed to the initialisation and still holds the interstitial slot;
  // only the video slot has changed hands.
  EXPECT_THAT(first.events, ElementsAre("init finished, errors 0", "inter loaded"));
  EXPECT_THAT(second.events, ElementsAre("video loaded"));
  first.destroy();
  ads_.odel().show(OdelAdType::Interstitial);
  run(4.0);
  // The show runs to its end without a live listener and is counted, while the dead recorder stays
  // at its two events.
  EXPECT_EQ(ads_.stats(AdNetwork::Odel).showsCompleted, 1);
  EXPECT_EQ(first.events.size(), 2u);
}

}  // namespace
}  // namespace lh
