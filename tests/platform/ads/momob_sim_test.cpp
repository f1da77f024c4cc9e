// Simulated momob network: adapter statuses, app-state changes, ad objects and their lifetimes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "sim_fixture.hpp"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Exercises the simulated momob network: initialisation, app-state changes, interstitial and
// app-open objects, and the inspector. Handlers append to rec_, which also serves as the owner
// they are registered with, and the tests compare that list after running the clock. The ads are
// owned by the test through unique pointers, so it can drop one while a load or a show is under
// way.
class MomobSimTest : public SimAdsTest {
 protected:
  SimAdProfile& profile() { return ads_.profile(AdNetwork::Momob); }

  // Returns the loaded ad, or null on failure, and records the outcome in rec_, which is why
  // expected lists begin with "app open loaded". The callback writes to a local by reference, so
  // the answer has to arrive within the run below.
  std::unique_ptr<MomobAppOpenAd> loadAppOpen(const std::string& unit) {
    std::unique_ptr<MomobAppOpenAd> held;
    ads_.momob().loadAppOpenAd(
        unit, MomobOrientation::LandscapeLeft, {}, rec_,
        [&](std::unique_ptr<MomobAppOpenAd> ad, std::optional<AdError> error) {
          // The error is read only when there is no ad, so a failed load must supply one.
          rec_.events.push_back(ad ? "app open loaded"
                                   : "app open failed " + std::string(adErrorKindName(error->kind)));
          held = std::move(ad);
        });
    run(0.5);
    return held;
  }

  Recorder rec_;
};

TEST_F(MomobSimTest, InitialisationReportsEveryAdapterInNameOrder) {
  // Listed out of order and with one adapter not ready, so that the report can show sorting by
  // name and the individual states.
  profile().adapters = {{"b", false}, {"a", true}, {"c", true}};
  auto status = [this](const MomobInitStatus& s) {
    for (const auto& [name, adapter] : s) {
      rec_.events.push_back(name + (adapter.state == MomobAdapterState::Ready ? " ready" : " not ready"));
    }
  };
  ads_.momob().initialize(rec_, status);
  EXPECT_THAT(rec_.events, IsEmpty());
  run(0.5);
  EXPECT_THAT(rec_.events, ElementsAre("a ready", "b not ready", "c ready"));

  rec_.events.clear();
  // A failed initialisation overrides the adapters' own settings: a and c were ready before and
  // now are not.
  profile().initSucceeds = false;
  ads_.momob().initialize(rec_, status);
  run(0.5);
  EXPECT_THAT(rec_.events, ElementsAre("a not ready", "b not ready", "c not ready"));
}

TEST_F(MomobSimTest, AppStateHandlersHearChangesOnly) {
  Recorder gone;
  for (Recorder* r : {&rec_, &gone}) {
    ads_.momob().addAppStateHandler(
        *r, [r](MomobAppState s) { r->events.push_back(std::string(momobAppStateName(s))); });
  }
  ads_.setAppForeground(true);  // already there
  ads_.setAppForeground(false);
  // A change is not reported inside the call, only once time advances.
  EXPECT_THAT(rec_.events, IsEmpty());
  advance(0.1);
  // Destroyed between the two changes, so it hears the first and not the second.
  gone.destroy();
  ads_.setAppForeground(true);
  advance(0.1);
  EXPECT_THAT(rec_.events, ElementsAre("Background", "Foreground"));
  EXPECT_THAT(gone.events, ElementsAre("Background"));
}

TEST_F(MomobSimTest, InterstitialObjectLoadsShowsOnceAndMayBeDroppedAnyTime) {
  auto ad = ads_.momob().createInterstitial("unit");
  ad->load({});
  EXPECT_FALSE(ad->isLoaded());
  run(0.5);
  ASSERT_TRUE(ad->isLoaded());
  ad->show();
  EXPECT_FALSE(ad->isLoaded());
  ad->show();  // nothing to show: turned down

  auto unnamed = ads_.momob().createInterstitial("");
  unnamed->load({});
  auto dropped = ads_.momob().createInterstitial("unit");
  dropped->load({});
  // Dropped with its load still unanswered; the run that follows goes past the time of the answer,
  // which then has no object to reach.
  dropped.reset();
  run(3.5);
  EXPECT_FALSE(unnamed->isLoaded());
  const SimAdStats& stats = ads_.stats(AdNetwork::Momob);
  // The first ad gives one completed and one failed show, and the load with an empty unit gives
  // the one failed load. The dropped object adds to none of these counts.
  EXPECT_EQ(stats.showsCompleted, 1);
  EXPECT_EQ(stats.showsFailed, 1);
  EXPECT_EQ(stats.loadsFailed, 1);
}

TEST_F(MomobSimTest, AppOpenAdPresentsThenDismissesAndShowsOnce) {
  EXPECT_EQ(loadAppOpen(""), nullptr);
  auto ad = loadAppOpen("unit");
  ASSERT_NE(ad, nullptr);
  // Handlers are set before show() so that "presented" is caught as well.
  ad->setFullScreenHandlers(rec_,
                            {.presented = [this] { rec_.events.push_back("presented"); },
                             .dismissed = [this] { rec_.events.push_back("dismissed"); },
                             .failedToPresent =
                                 [this](const AdError& e) {
                                   rec_.events.push_back("failed " + std::string(adErrorKindName(e.kind)));
                                 }});
  ad->show();
  // The object is already used up, so this call fails at once in the list, between "presented" and
  // "dismissed" of the running show.
  ad->show();
  run(3.5);
  EXPECT_THAT(rec_.events, ElementsAre("app open failed invalid_argument", "app open loaded", "presented",
                                       "failed not_ready", "dismissed"));

  rec_.events.clear();
  // The load still succeeds under this profile; the failure comes only when the ad is shown.
  profile().showOutcome = ShowOutcome::Failed;
  ad = loadAppOpen("unit");
  ad->setFullScreenHandlers(rec_, {.failedToPresent = [this](const AdError& e) {
                              rec_.events.push_back("failed " + std::string(adErrorKindName(e.kind)));
                            }});
  ad->show();
  run(0.5);
  EXPECT_THAT(rec_.events, ElementsAre("app open loaded", "failed show_failed"));
}

TEST_F(MomobSimTest, AnAdDroppedInItsOwnDismissHandlerIsSafe) {
  std::unique_ptr<MomobAppOpenAd> ad = loadAppOpen("unit");
  ad->setFullScreenHandlers(rec_, {.dismissed = [&] {
                              // This destroys the ad whose handler is running. The next line still
                              // uses the handler's captures, so the callable has to stay alive
                              // until it returns, even though the ad is gone.
                              ad.reset();
                              rec_.events.push_back("dropped");
                            }});
  ad->show();
  run(3.5);
  EXPECT_THAT(rec_.events, ElementsAre("app open loaded", "dropped"));
}

TEST_F(MomobSimTest, InspectorClosesLaterWithoutError) {
  ads_.momob().openAdInspector(rec_, [this](std::optional<AdError> error) {
    rec_.events.push_back(error ? "closed with error" : "closed");
  });
  ads_.momob().showMediationTestSuite();
  EXPECT_THAT(rec_.events, IsEmpty());
  run(0.5);
  EXPECT_THAT(rec_.events, ElementsAre("closed"));
  // The inspector and the test suite count as one screen each; only the inspector has a callback.
  EXPECT_EQ(ads_.stats(AdNetwork::Momob).screensOpened, 2);
}

}  // namespace
}  // namespace lh
