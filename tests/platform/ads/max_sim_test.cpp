// Simulated max network: SDK-initialised and rewarded notifications to every live registration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sim_fixture.hpp"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives the simulated max network with one rewarded and one app-open unit and compares the
// strings that recorders collect. Requests are answered only as the clock is run, so a test asks,
// runs some time and then checks. Loads succeed only after initialise(). Destroying a recorder
// ends its registrations, while its event list stays readable, which lets a test prove that
// nothing more arrived.
const std::string kRewardedUnit = "0123456789abcdef";
const std::string kAppOpenUnit = "fedcba9876543210";

// Turns each callback into one string, so that a single list comparison checks kind, order and
// number of the events.
class MaxRecorder : public Recorder, public MaxRewardedListener {
 public:
  void onRewardedAdLoaded(const std::string&, const MaxAdInfo&) override { events.push_back("loaded"); }
  void onRewardedAdLoadFailed(const std::string&, const AdError& e) override {
    events.push_back("load failed " + std::string(adErrorKindName(e.kind)));
  }
  void onRewardedAdDisplayFailed(const std::string&, const AdError& e, const MaxAdInfo&) override {
    events.push_back("display failed " + std::string(adErrorKindName(e.kind)));
  }
  void onRewardedAdDisplayed(const std::string&, const MaxAdInfo&) override { events.push_back("displayed"); }
  void onRewardedAdClicked(const std::string&, const MaxAdInfo&) override { events.push_back("clicked"); }
  void onRewardedAdHidden(const std::string& unit, const MaxAdInfo& info) override {
    // A mismatch between the two unit ids yields a different string and so fails the list
    // comparison in the tests.
    events.push_back(unit == info.adUnitId ? "hidden" : "hidden with another unit's info");
  }
  void onRewardedAdReceivedReward(const std::string&, const MaxReward& reward, const MaxAdInfo&) override {
    events.push_back("reward " + std::to_string(reward.amount) + " " + reward.label);
  }
  void onRewardedAdRevenuePaid(const std::string&, const MaxAdInfo&) override { events.push_back("revenue"); }
};

class MaxSimTest : public SimAdsTest {
 protected:
  // The key has to be set first, as an initialisation without it reports failure. Half a second is
  // enough for the answer to arrive.
  void initialise() {
    ads_.max().setSdkKey("key");
    ads_.max().initializeSdk();
    run(0.5);
  }
  SimAdProfile& profile() { return ads_.profile(AdNetwork::Max); }
};

TEST_F(MaxSimTest, EveryLiveInitHandlerHearsEachInitialisation) {
  Recorder kept, gone;
  for (Recorder* r : {&kept, &gone}) {
    // r is captured by value because the loop variable changes each round and is gone when the
    // handler runs.
    ads_.max().addSdkInitializedHandler(*r, [r](const MaxSdkConfiguration& c) {
      r->events.push_back(c.isSuccessfullyInitialized ? "initialised" : "not initialised");
    });
  }
  ads_.max().initializeSdk();  // no key yet
  run(0.5);
  // Destroyed between the two answers, so this recorder keeps the first result and must miss the
  // second.
  gone.destroy();
  ads_.max().setSdkKey("key");
  ads_.max().initializeSdk();
  // The second request is still unanswered here; its result appears only after the next run.
  EXPECT_THAT(kept.events, ElementsAre("not initialised"));
  run(0.5);
  EXPECT_THAT(kept.events, ElementsAre("not initialised", "initialised"));
  EXPECT_THAT(gone.events, ElementsAre("not initialised"));
}

TEST_F(MaxSimTest, AHandlerWhoseOwnerDiesDuringADeliveryIsSkipped) {
  Recorder first, second;
  ads_.max().addSdkInitializedHandler(first, [&](const MaxSdkConfiguration&) {
    first.events.push_back("initialised");
    // The second owner dies while the same notification is being handed out, so its handler must
    // be checked for a live owner right before its turn, not once at the start.
    second.destroy();
  });
  ads_.max().addSdkInitializedHandler(
      second, [&](const MaxSdkConfiguration&) { second.events.push_back("initialised"); });
  initialise();
  EXPECT_THAT(first.events, ElementsAre("initialised"));
  EXPECT_THAT(second.events, IsEmpty());
}

TEST_F(MaxSimTest, LoadsBeforeInitialisationFail) {
  MaxRecorder rec;
  ads_.max().addRewardedListener(rec);
  // initialise() is left out on purpose; the load is still answered, with an error, and no ad
  // becomes ready.
  ads_.max().loadAd(MaxAdFormat::Rewarded, kRewardedUnit);
  run(0.5);
  EXPECT_THAT(rec.events, ElementsAre("load failed not_initialized"));
  EXPECT_FALSE(ads_.max().isAdReady(MaxAdFormat::Rewarded, kRewardedUnit));
}

TEST_F(MaxSimTest, RewardedShowNotifiesEveryListenerInOrder) {
  initialise();
  MaxRecorder menu, drive;
  ads_.max().addRewardedListener(menu);
  ads_.max().addRewardedListener(drive);
  profile().clickDuringShow = true;
  ads_.max().loadAd(MaxAdFormat::Rewarded, kRewardedUnit);
  run(0.5);
  // Units are shared: whoever loaded it, anyone may show it.
  ASSERT_TRUE(ads_.max().isAdReady(MaxAdFormat::Rewarded, kRewardedUnit));
  ads_.max().showAd(MaxAdFormat::Rewarded, kRewardedUnit);
  // The ad is used up at the call itself, before any time has passed.
  EXPECT_FALSE(ads_.max().isAdReady(MaxAdFormat::Rewarded, kRewardedUnit));
  run(3.5);
  EXPECT_THAT(menu.events,
              ElementsAre("loaded", "displayed", "revenue", "clicked", "reward 1 coins", "hidden"));
  EXPECT_EQ(drive.events, menu.events);

  // The menu's manager is gone with its scene; the drive's still hears everything.
  menu.destroy();
  ads_.max().loadAd(MaxAdFormat::Rewarded, kRewardedUnit);
  run(0.5);
  // The menu recorder stays at its 6 events, while the drive recorder gets one more "loaded", 6 +
  // 1 = 7.
  EXPECT_EQ(menu.events.size(), 6u);
  EXPECT_EQ(drive.events.size(), 7u);
}

TEST_F(MaxSimTest, SkippedPaysNothingAndAnUnreadyShowFailsToDisplay) {
  initialise();
  MaxRecorder rec;
  ads_.max().addRewardedListener(rec);
  profile().showOutcome = ShowOutcome::Skipped;
  ads_.max().loadAd(MaxAdFormat::Rewarded, kRewardedUnit);
  run(0.5);
  ads_.max().showAd(MaxAdFormat::Rewarded, kRewardedUnit);
  // The first call has already taken the only ad, so this one fails. Its error lands between
  // "revenue" and "hidden" of the show in progress, and the skipped show yields no reward.
  ads_.max().showAd(MaxAdFormat::Rewarded, kRewardedUnit);
  run(3.5);
  EXPECT_THAT(rec.events,
              ElementsAre("loaded", "displayed", "revenue", "display failed not_ready", "hidden"));
}

TEST_F(MaxSimTest, AppOpenCloseReachesLiveHiddenHandlersOnly) {
  initialise();
  Recorder kept, gone;
  for (Recorder* r : {&kept, &gone}) {
    ads_.max().addAppOpenHiddenHandler(
        *r, [r](const std::string& unit, const MaxAdInfo&) { r->events.push_back("hidden " + unit); });
  }
  ads_.max().loadAd(MaxAdFormat::AppOpen, kAppOpenUnit);
  run(0.5);
  ads_.max().showAd(MaxAdFormat::AppOpen, kAppOpenUnit);
  // The owner dies after the show has begun, so being alive at the start is not enough to be told
  // of the close.
  gone.destroy();
  // The close must fall between 2.9 and 3.4 s after the show call: nothing yet here, one event
  // after the further 0.5 s.
  run(2.9);
  EXPECT_THAT(kept.events, IsEmpty());
  run(0.5);
  EXPECT_THAT(kept.events, ElementsAre("hidden " + kAppOpenUnit));
  EXPECT_THAT(gone.events, IsEmpty());
}

}  // namespace
}  // namespace lh
