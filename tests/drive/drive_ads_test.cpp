// The drive against the ad controller and the simulated uny network: the offer's reward button
// paying unlimited time through the mailbox, a resume cancelling it, and the audio panel's switch.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ads/ad_controller.hpp"
#include "core/keys.hpp"
#include "drive/audio_ctrl.hpp"
#include "support/game_fixture.hpp"
#include "test_drive.hpp"

namespace lh {
namespace {

class DriveAds : public test::GameFixture {
 protected:
  // A show of 0.1 s lets the ad finish within a few frames. It is set here, before any test can
  // request one.
  DriveAds() { adSim().profile(AdNetwork::Uny).showSeconds = 0.1; }

  const SimAdStats& uny() { return adSim().stats(AdNetwork::Uny); }
  /// The shipped kind of configuration: uny on and its rewarded ad loaded, odel and max off.
  AdController& unyReady() {
    AdController& controller = addConfiguredController(R"({"showAd":1,"androidGameId":4242,"unyBckup":1})");
    // The reward button needs an ad in hand when it is pressed, so the drive is not started until
    // the loads are in.
    EXPECT_TRUE(runUntil([&] { return uny().loadsFilled >= 2; }));
    return controller;
  }
  // gtest's fatal assertions need a void function, and a failure leaves only this helper, not the
  // calling test.
  void startDriveAtTheOffer() {
    // With 6 s on the clock the offer opens after about one second of driving.
    d = test::buildTestDrive(engine(), {6});
    ASSERT_TRUE(runUntil([&] { return d.controller->TimeRewardRewardedPanel->activeInHierarchy(); }));
    ASSERT_EQ(engine().time().timeScale(), 0.0f);
  }
  bool unlimited() { return d.controller->infiniteImagePanel->activeInHierarchy(); }

  test::TestDrive d;
};

TEST_F(DriveAds, TheOffersRewardButtonPlaysAUnyAdAndGrantsUnlimitedTime) {
  AdController& controller = unyReady();
  startDriveAtTheOffer();
  ASSERT_TRUE(d.watchButton->click());
  EXPECT_TRUE(logged("uny Show"));
  EXPECT_EQ(uny().showRequests, 1);
  // This is the request half of the mailbox: the press leaves its count here. The completed ad
  // answers in getRewardShow, which the drive polls, and both marks are back at zero after the
  // grant.
  EXPECT_EQ(prefs().getInt(keys::getRewardGame), 1);

  ASSERT_TRUE(runUntil([&] { return unlimited(); }));
  // Only a lower bound is checked, since the clock may have run on before the wait noticed the
  // panel.
  EXPECT_GT(d.controller->MyTimer, 10000.0f);
  EXPECT_FALSE(d.controller->TimeRewardRewardedPanel->activeInHierarchy());
  EXPECT_FALSE(d.controller->TimerObject->activeInHierarchy());
  EXPECT_EQ(engine().time().timeScale(), 1.0f);
  EXPECT_FALSE(d.engineSound->mute);
  EXPECT_EQ(controller.successUnlock->timesPlayed(), 1);
  EXPECT_EQ(prefs().getInt(keys::getRewardGame), 0);
  EXPECT_EQ(prefs().getInt(keys::getRewardShow), 0) << "consumed";
  // Unlimited time must outlast the frame that granted it.
  frames(60);
  EXPECT_TRUE(unlimited());
}

TEST_F(DriveAds, AResumeBeforeTheAdCompletesCancelsTheReward) {
  AdController& controller = unyReady();
  startDriveAtTheOffer();
  d.watchButton->click();
  // btnResume deletes both reward marks, so the ad that is still playing finds no request to
  // answer when it ends.
  d.buttons->btnResume();
  // Waiting for the completion itself shows that the reward is missing because it was cancelled,
  // not because the ad was still running. The ten frames after it give a late grant time to
  // appear.
  ASSERT_TRUE(runUntil([&] { return uny().showsCompleted == 1; }));
  frames(10);
  EXPECT_FALSE(unlimited());
  EXPECT_FALSE(prefs().hasKey(keys::getRewardShow));
  EXPECT_EQ(controller.successUnlock->timesPlayed(), 0);
  EXPECT_TRUE(d.controller->TimeRewardRewardedPanel->activeInHierarchy()) << "the offer stays open";
}

class AudioPanel : public test::GameFixture {
 protected:
  AudioCtrl& build() {
    AudioCtrl* ctrl = nullptr;
    engine().build([&] {
      GameObject& panel = engine().createObject("AudioPanel");
      ctrl = &engine().createObject("AudioCtrl").addComponent<AudioCtrl>();
      ctrl->audioPanel = panel;
    });
    // The panel's script gets its first frame before any ad controller exists, so the tests cover
    // a configuration that arrives late.
    frames(1);
    return *ctrl;
  }
};

TEST_F(AudioPanel, IsHiddenOnceTheConfigurationArrivesWithAudioOne) {
  AudioCtrl& ctrl = build();
  frames(5);
  EXPECT_TRUE(ctrl.audioPanel->activeSelf()) << "no controller yet";
  addConfiguredController(R"({"audio":1})");
  EXPECT_FALSE(ctrl.audioPanel->activeSelf());
  EXPECT_EQ(ctrl.countAudio, 1);
  // The panel is opened again by hand to show that it is hidden once and not held shut.
  ctrl.audioPanel->setActive(true);
  frames(5);
  EXPECT_TRUE(ctrl.audioPanel->activeSelf()) << "the checks have ended";
  EXPECT_EQ(ctrl.countAudio, 1);
}

struct AudioCase {
  const char* name;
  const char* document;
};

// gtest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const AudioCase& c, std::ostream* os) { *os << c.name; }

class AudioPanelStays : public AudioPanel, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioPanelStays, UnlessAudioIsExactlyOne) {
  AudioCtrl& ctrl = build();
  addConfiguredController(GetParam().document);
  frames(5);
  EXPECT_TRUE(ctrl.audioPanel->activeSelf());
  EXPECT_EQ(ctrl.countAudio, 0);
}

// "Two" tells a test for exactly one from a test for non-zero. The other cases show that a missing
// value counts as not one.
INSTANTIATE_TEST_SUITE_P(Configurations, AudioPanelStays,
                         ::testing::Values(AudioCase{"Absent", "[]"}, AudioCase{"Zero", R"({"audio":0})"},
                                           AudioCase{"Two", R"({"audio":2})"},
                                           AudioCase{"MissingMember", R"({"showAd":0})"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace lh
