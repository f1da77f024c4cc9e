// The drive controller: its first frame, the countdown's states and their transitions, the failure
// and its freeze, the horn, and the scene changes.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <ostream>

#include "core/keys.hpp"
#include "drive_fixture.hpp"
#include "platform/device/device.hpp"

namespace lh {
namespace {

using Drive = test::DriveFixture;
// The marker must differ from every car number under test, and -1 is one of them.
constexpr int kAbsent = INT_MIN;

struct CarCase {
  const char* name;
  int car;     ///< stored "car", or kAbsent
  int placed;  ///< truck slot placed, or -1
};

void PrintTo(const CarCase& c, std::ostream* os) { *os << c.name; }

class FirstFrame : public Drive, public ::testing::WithParamInterface<CarCase> {};

TEST_P(FirstFrame, PlacesTheChosenTruckAndStartsTheCountdown) {
  const CarCase& p = GetParam();
  if (p.car != kAbsent) prefs().setInt(keys::car, p.car);
  // The first frame has to set the scale back to 1 itself; otherwise the countdown would stand at
  // 60.
  engine.time().setTimeScale(0.0f);  // left frozen by an earlier scene
  start({60.0f, 30.0f});

  // All 16 slots are checked, so a second truck left visible fails as surely as a missing one.
  for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(shown(c->Trucks[slot]), slot == p.placed) << slot;
  if (p.placed >= 0) {
    ASSERT_EQ(c->truck.tryGet(), c->Trucks[p.placed].tryGet());
    const Transform& at = c->truck->transform();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(at.position(), d.levelPosition->transform().position(), 1e-5f)));
    EXPECT_NEAR(at.eulerAngles().y, 90.0f, 1e-3f);
  } else {
    EXPECT_FALSE(c->truck.valid());
  }
  // The first frame unfreezes the game before its update, which then counts that frame (0.25 s).
  EXPECT_FLOAT_EQ(c->MyTimer, 59.75f);
  // The display rounds to the nearest second: 59.75 shows as 060.
  EXPECT_EQ(display(), "060");
  EXPECT_TRUE(shown(c->drivoCanvas));
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(device->sleepTimeout(), Device::kNeverSleep);
}

// Slots run from 0 to 15, so 16 is the first number past the end. A key that was never stored
// picks slot 0, while a stored -1 picks no truck at all.
INSTANTIATE_TEST_SUITE_P(Car, FirstFrame,
                         ::testing::Values(CarCase{"NeverStored", kAbsent, 0}, CarCase{"Seven", 7, 7},
                                           CarCase{"Last", 15, 15}, CarCase{"PastTheEnd", 16, -1},
                                           CarCase{"Negative", -1, -1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

/// What the player sees of the drive's state.
struct Seen {
  float timeScale;
  bool countdown, unlimited, offer, paused, failed, controls, muted;
  bool operator==(const Seen&) const = default;
};

// gtest uses this to print a mismatch in words, naming only the flags that are set.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "scale " << s.timeScale << (s.countdown ? " countdown" : "")
            << (s.unlimited ? " unlimited" : "") << (s.offer ? " offer" : "") << (s.paused ? " paused" : "")
            << (s.failed ? " failed" : "") << (s.controls ? " controls" : "") << (s.muted ? " muted" : "");
}

// The members are public because the lambdas in the state table call them from outside the class.
class DriveState : public Drive {
 public:
  // The controller logs "here" in every frame in which the drive fails, so this counts failing
  // frames, not failures.
  int heres() const {
    int n = 0;
    for (const auto& line : capture->lines()) n += line.text == "here";
    return n;
  }
  // The controls count as shown only when both pedals are, so one hidden pedal is enough to clear
  // the flag.
  Seen seen() {
    return {timeScale(),
            shown(c->TimerObject),
            shown(c->infiniteImagePanel),
            shown(c->TimeRewardRewardedPanel),
            shown(c->PausePanel),
            shown(c->levelFailedPanel),
            shown(c->Gas) && shown(c->brake),
            muted()};
  }
};

// The values follow the field order of Seen. An offer and a pause both freeze and mute but leave
// the countdown and the pedals visible. A failure hides the pedals and still runs at full speed,
// because its freeze comes a second later.
constexpr Seen kDriving{1, true, false, false, false, false, true, false};
constexpr Seen kUnlimited{1, false, true, false, false, false, true, false};
constexpr Seen kOffer{0, true, false, true, false, false, true, true};
constexpr Seen kPaused{0, true, false, false, true, false, true, true};
constexpr Seen kFailing{1, true, false, false, false, true, false, false};

struct StateCase {
  const char* name;
  std::vector<float> setTimer;
  std::function<void(DriveState&)> enter;
  Seen expected;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class States : public DriveState, public ::testing::WithParamInterface<StateCase> {};

TEST_P(States, EachStateShowsWhatItShould) {
  const StateCase& p = GetParam();
  // start() already runs one frame, so the frames in each case come on top of it. TimeOffer needs
  // three more to get from 5.75 to 5.0, and the rest of its eight pass frozen.
  start(p.setTimer);
  p.enter(*this);
  EXPECT_EQ(seen(), p.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Drive, States,
    ::testing::Values(StateCase{"Driving", {60}, [](DriveState& drive) { drive.frames(4); }, kDriving},
                      StateCase{"TimeOffer", {6}, [](DriveState& drive) { drive.frames(8); }, kOffer},
                      StateCase{"Unlimited",
                                {6},
                                [](DriveState& drive) {
                                  // The reward is taken from an open offer, so this also shows
                                  // that granting it closes the offer and lifts the freeze and the
                                  // mute.
                                  drive.runToOffer();
                                  drive.c->My_Rewardtime();
                                  drive.frames(4);
                                },
                                kUnlimited},
                      StateCase{"Paused",
                                {60},
                                [](DriveState& drive) {
                                  drive.c->pauseBtnScript();
                                  drive.c->PausePanel->setActive(true);  // the pause button's own wiring
                                  drive.frames(3);
                                  drive.d.engineSound->mute = false;  // muted again in every frame
                                  drive.frames(1);
                                },
                                kPaused},
                      StateCase{"Failed", {0.75f}, [](DriveState& drive) { drive.frames(2); }, kFailing},
                      StateCase{"Complete",
                                {60},
                                [](DriveState& drive) {
                                  // Twelve frames take the clock from 0.5 to -2.5, well past the
                                  // failure mark, yet the drive must look just as it does while
                                  // driving.
                                  drive.c->levelComplete->setActive(true);
                                  drive.c->MyTimer = 0.5f;
                                  drive.frames(12);
                                },
                                kDriving}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DriveState, TheOfferOpensAtFiveSecondsFreezesAndCountsOncePerDrive) {
  start({60});
  frames(218);  // 60 - 219 quarter seconds: 5.25 left
  EXPECT_FLOAT_EQ(c->MyTimer, 5.25f);
  EXPECT_EQ(seen(), kDriving);
  // The limit is inclusive: the offer opens in the very frame that brings the clock to 5.0.
  frames(1);
  EXPECT_FLOAT_EQ(c->MyTimer, 5.0f);
  EXPECT_EQ(seen(), kOffer);
  EXPECT_EQ(display(), "005");

  frames(40);
  EXPECT_FLOAT_EQ(c->MyTimer, 5.0f) << "frozen";
  // One count comes from the frame that opened the offer and 40 from the frozen ones.
  EXPECT_EQ(c->rewardCount, 41) << "the offer runs in every frame";
  // Closed and opened again: still counted once.
  c->closePanelFuel();
  frames(1);
  c->resumeBtnScript();
  frames(1);
  // Unlike rewardCount, which grows in every frame of the offer, the stored counter rises once per
  // drive.
  EXPECT_EQ(prefs().getInt(keys::counterAd), 1);
  EXPECT_EQ(savedOnDisk().at(std::string(keys::counterAd)), 1);
  EXPECT_EQ(d.reward->counterAdLoad, 1);
}

struct OfferExit {
  const char* name;
  std::function<void(GameControllerScript&)> press;
  Seen next;       ///< one frame after the press
  float timeLeft;  ///< MyTimer then
  const char* display;
};

void PrintTo(const OfferExit& c, std::ostream* os) { *os << c.name; }

class OfferExits : public DriveState, public ::testing::WithParamInterface<OfferExit> {};

TEST_P(OfferExits, LeaveTheOfferOnlyWhenTheTimeIsRaised) {
  const OfferExit& p = GetParam();
  start({6});
  runToOffer();
  ASSERT_FLOAT_EQ(c->MyTimer, 5.0f);
  // A value below the threshold tells the exits apart: a resume spends one frame and leaves 4.25,
  // while a close spends none and leaves 4.5.
  c->MyTimer = 4.5f;
  p.press(*c);
  frames(1);
  EXPECT_EQ(seen(), p.next);
  EXPECT_FLOAT_EQ(c->MyTimer, p.timeLeft);
  // Halves round to the even number, so 4.5 shows as 004, just as 4.25 does.
  EXPECT_EQ(display(), p.display);
}

// The four buttons share one signature, so plain member pointers can fill the press field.
INSTANTIATE_TEST_SUITE_P(
    FromTheOffer, OfferExits,
    ::testing::Values(OfferExit{"Reward", &GameControllerScript::My_Rewardtime, kUnlimited, 44999.75f,
                                "45000"},
                      OfferExit{"Refuel", &GameControllerScript::noFuel, kDriving, 99.75f, "100"},
                      // A resume lets one frame of time pass, then the offer is back.
                      OfferExit{"Resume", &GameControllerScript::resumeBtnScript, kOffer, 4.25f, "004"},
                      OfferExit{"Close", &GameControllerScript::closePanelFuel, kOffer, 4.5f, "004"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class UnderThePausePanel : public DriveState, public ::testing::WithParamInterface<OfferExit> {};

// The player paused over the time offer; the time is raised behind the pause panel (a refuel, or a
// reward whose video ended meanwhile). The drive stays paused until the pause panel's resume.
TEST_P(UnderThePausePanel, TheDriveStaysPausedUntilResumed) {
  const OfferExit& p = GetParam();
  start({6});
  runToOffer();
  c->MyTimer = 4.5f;
  c->pauseBtnScript();
  c->PausePanel->setActive(true);
  p.press(*c);
  // Two frames give the update a chance to lift the freeze wrongly now that the time is above the
  // offer's limit. An open pause panel must outweigh that.
  frames(2);
  EXPECT_EQ(seen(), p.next);
  EXPECT_FLOAT_EQ(c->MyTimer, p.timeLeft) << "no time passed";
  EXPECT_EQ(display(), p.display);

  c->resumeBtnScript();
  frames(1);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(shown(c->PausePanel));
  EXPECT_FALSE(muted());
  // The clock was frozen under the panel, so the one frame after the resume is all that is taken
  // off.
  EXPECT_FLOAT_EQ(c->MyTimer, p.timeLeft - 0.25f);
}

// In both rows the offer is gone while the pause panel is still up, so raising the time closes one
// panel and not the other.
INSTANTIATE_TEST_SUITE_P(
    OverTheOffer, UnderThePausePanel,
    ::testing::Values(OfferExit{"Reward", &GameControllerScript::My_Rewardtime,
                                Seen{0, false, true, false, true, false, true, true}, 45000.0f, "45000"},
                      OfferExit{"Refuel", &GameControllerScript::noFuel,
                                Seen{0, true, false, false, true, false, true, true}, 100.0f, "100"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DriveState, ResumingFromThePauseAfterARewardBringsTheCountdownBackAndUnmutes) {
  start({6});
  runToOffer();
  c->My_Rewardtime();
  frames(1);
  c->pauseBtnScript();
  c->PausePanel->setActive(true);
  frames(2);
  EXPECT_EQ(seen(), (Seen{0, false, true, false, true, false, true, true}));
  EXPECT_EQ(d.click->timesPlayed(), 1);

  c->resumeBtnScript();
  // This is checked before any frame runs, so the resume itself restores the countdown and the
  // sound and does not leave it to the next update.
  EXPECT_EQ(seen(), kDriving);
  frames(1);
  EXPECT_EQ(display(), "50000") << "the large number comes back";
}

TEST_F(DriveState, ResumeWithNoPanelUpDoesNothing) {
  start({60});
  // Frozen and muted by hand, the drive has no open panel for the resume to close, so nothing may
  // be undone.
  engine.time().setTimeScale(0.0f);
  d.engineSound->mute = true;
  c->resumeBtnScript();
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(muted());
}

TEST_F(DriveState, RunningOutFailsTheDriveAndFreezesItASecondLater) {
  start({60});
  runToOffer();
  // Each resume lets one frame pass: 5.0, 4.75, ... 1.25 are offers, 1.0 fails.
  for (int i = 0; i < 16; ++i) {
    EXPECT_FALSE(logged("here"));
    // Sixteen resumes at 0.25 s each take the clock from 5.0 to 1.0. The log check above runs
    // before each press, so a failure at 1.25 or earlier would be caught.
    c->resumeBtnScript();
    frames(1);
  }
  EXPECT_FLOAT_EQ(c->MyTimer, 1.0f);
  EXPECT_TRUE(logged("here"));
  EXPECT_TRUE(shown(c->levelFailedPanel));
  EXPECT_FALSE(shown(c->Gas));
  EXPECT_FALSE(shown(c->brake));
  EXPECT_EQ(timeScale(), 1.0f);
  // The freeze waits one second of game time after the failure: three frames make 0.75 s and the
  // fourth completes it.
  frames(3);
  EXPECT_EQ(timeScale(), 1.0f) << "the countdown runs on meanwhile";
  EXPECT_FLOAT_EQ(c->MyTimer, 0.25f);
  frames(1);
  EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(DriveState, NoFailureOnceTheLevelIsComplete) {
  start({60});
  c->levelComplete->setActive(true);
  c->MyTimer = 0.5f;
  // Eight frames are 2 s, longer than the one-second wait, so a freeze started by mistake would
  // have taken effect by now.
  frames(8);
  EXPECT_EQ(heres(), 0);
  EXPECT_EQ(timeScale(), 1.0f);
  // The complete panel is looked at afresh in every frame, so once it is hidden, a clock already
  // below the mark fails the drive on the next one.
  c->levelComplete->setActive(false);
  frames(1);
  EXPECT_TRUE(shown(c->levelFailedPanel)) << "only while the complete panel is up";
  EXPECT_EQ(heres(), 1);
}

TEST_F(DriveState, ADeliveredDriveStaysDeliveredThroughAPauseAndLowFuel) {
  start({60});
  c->levelComplete->setActive(true);
  c->pauseBtnScript();
  c->PausePanel->setActive(true);
  frames(2);
  // The resume closes only the pause panel and unfreezes the game; the complete panel beneath must
  // survive it.
  c->resumeBtnScript();
  EXPECT_TRUE(shown(c->levelComplete)) << "the pause returns to the complete panel";
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(muted());

  // The countdown runs on but neither offers time nor fails the delivered drive.
  c->MyTimer = 5.0f;
  // Six seconds take the clock from 5.0 to -1.0, through both the offer's limit and the failure's.
  // It is not held at zero, and the display puts the sign before three padded digits.
  frames(24);
  EXPECT_FLOAT_EQ(c->MyTimer, -1.0f);
  EXPECT_EQ(display(), "-001");
  EXPECT_FALSE(shown(c->TimeRewardRewardedPanel));
  EXPECT_EQ(c->rewardCount, 0);
  EXPECT_FALSE(shown(c->levelFailedPanel));
  EXPECT_EQ(heres(), 0);
  EXPECT_TRUE(shown(c->levelComplete));
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(DriveState, AFrozenFailureKeepsOnePendingRoutineAndStillFreezesAfterEachResume) {
  start({0.75f});  // fails in the first frame, at 0.25 s of game time
  frames(4);       // the first routine froze the game at 1.25 s; four wait, for 1.5, 1.75, 2.0 and 2.25
  ASSERT_EQ(timeScale(), 0.0f);
  const std::size_t pending = engine.routines().count();
  EXPECT_EQ(pending, 4u);
  const int heresBefore = heres();
  // Game time stands at 1.25 s, so a wait begun in any of these frames would end at 2.25 s, when
  // one already pending ends. Without that sharing, 600 routines would pile up.
  frames(600);
  EXPECT_EQ(engine.routines().count(), pending) << "frozen frames add no routine that ends at a new moment";
  EXPECT_EQ(heres(), heresBefore + 600) << "each frozen frame still fails";

  for (int resume = 0; resume < 3; ++resume) {
    SCOPED_TRACE(resume);
    c->pauseBtnScript();
    c->PausePanel->setActive(true);
    // The resume hides the failed panel and restarts time. The clock is still below the mark, so
    // the next frame fails again, and the waits due at 1.5, 1.75 and 2.0 s each freeze the game in
    // turn.
    c->resumeBtnScript();
    ASSERT_FALSE(shown(c->levelFailedPanel));
    ASSERT_EQ(timeScale(), 1.0f);
    frames(1);
    EXPECT_TRUE(shown(c->levelFailedPanel)) << "back on the next frame";
    EXPECT_EQ(timeScale(), 0.0f) << "the next pending wait has ended";
  }
  // The waits started while frozen end too: each resume lets a quarter second pass, and the routine of
  // the frozen frames ends one second after the freeze.
  for (int resume = 0; resume < 4; ++resume) {
    // Opening the panel is enough here: the game is already frozen, and the resume acts on the
    // open panel. These four rounds reach 2.25, 2.5, 2.75 and 3.0 s, the last three ended by waits
    // begun after the freeze.
    c->PausePanel->setActive(true);
    c->resumeBtnScript();
    frames(1);
    EXPECT_EQ(timeScale(), 0.0f) << resume;
  }
  EXPECT_EQ(engine.routines().count(), pending) << "each resume starts one and lets one end";
}

TEST_F(Drive, TheHornIsNotRestartedWhileItSounds) {
  start();
  c->hornBtnScript();
  c->hornBtnScript();
  EXPECT_EQ(d.horn->timesPlayed(), 1);
  engine.time().setTimeScale(0.0f);  // sounds end in real time, frozen or not
  // Four frames are one real second, enough for the horn to end although game time stands still.
  frames(4);
  c->hornBtnScript();
  EXPECT_EQ(d.horn->timesPlayed(), 2);
  EXPECT_EQ(d.click->timesPlayed(), 0);
}

TEST_F(Drive, PlayerprefsdeleteErasesEveryKey) {
  prefs().setInt(keys::coinsReward, 5000);
  prefs().setInt(keys::car, 3);
  start();
  c->playerprefsdelete();
  // The whole store must be empty, including whatever the first frame wrote, not just the two keys
  // set above.
  EXPECT_TRUE(prefs().snapshot().empty());
}

struct SceneChange {
  const char* name;
  int running;  ///< build index of the drive the press is made in
  std::function<void(test::TestDrive&)> press;
  const char* scene;
  float timeScale;  ///< in the new scene
  int clicks;
};

void PrintTo(const SceneChange& c, std::ostream* os) { *os << c.name; }

class SceneChanges : public Drive, public ::testing::WithParamInterface<SceneChange> {};

TEST_P(SceneChanges, LoadTheirSceneUnfrozen) {
  const SceneChange& p = GetParam();
  // The running scene's index has to be known to the engine, since a replay reloads whichever
  // drive is active: 1 leads to "Game" and 2 to "Drive2".
  engine.start(p.running);  // a placeholder scene, replaced by the drive below
  start({6});
  runToOffer();
  ASSERT_EQ(timeScale(), 0.0f);
  p.press(d);
  EXPECT_EQ(d.click->timesPlayed(), p.clicks);
  // The change of scene is checked only after a further frame, while the click is counted right
  // after the press.
  frames(1);
  EXPECT_EQ(engine.scenes().activeScene().name, p.scene);
  // Each registered scene creates an object bearing its own name, so finding it shows that the
  // scene was built and not just named as active.
  EXPECT_NE(engine.find(p.scene), nullptr);
  EXPECT_EQ(timeScale(), p.timeScale);
}

// All but one of these buttons must undo the offer's freeze, or the new scene would start at a
// standstill.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SceneChanges,
    ::testing::Values(
        SceneChange{"Levels", 1, [](auto& d) { d.controller->My_levelsGet(); }, "Menu", 1, 0},
        SceneChange{"Replay", 1, [](auto& d) { d.controller->replayBtnScript(); }, "Game", 1, 0},
        // The second drive reuses the controller: a replay there is a replay of it.
        SceneChange{"ReplaySecondDrive", 2, [](auto& d) { d.controller->replayBtnScript(); }, "Drive2", 1, 0},
        SceneChange{"Home", 1, [](auto& d) { d.controller->homeBtnScript(); }, "Menu", 1, 1},
        SceneChange{"NextButton", 1, [](auto& d) { d.controller->NextButton(); }, "Menu", 1, 1},
        SceneChange{"NextBtnScript", 1, [](auto& d) { d.controller->nextBtnScript(); }, "Drive2", 1, 1},
        // The in-game Go leaves the time scale to the handlers beside it.
        SceneChange{"GoButton", 1, [](auto& d) { d.buttons->GoButton(); }, "Menu", 0, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(Drive, LeavingInTheFrameWhereTheFailureWouldFreezeStillLeavesUnfrozen) {
  engine.start(1);
  start({0.75f});  // failed at 0.25 s of game time; the freeze is due at 1.25 s
  frames(3);
  ASSERT_EQ(timeScale(), 1.0f);
  // Three frames after the failure game time is 1.0 s, so the next frame both reaches the freeze
  // at 1.25 s and changes the scene. The new scene must still come out at full speed.
  c->homeBtnScript();
  frames(1);
  EXPECT_EQ(engine.scenes().activeScene().name, "Menu");
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Drive, LevelsGetRaisesUnlockAndSetsLevel) {
  prefs().setInt(keys::unlock, 4);
  start();
  c->My_levelsGet();
  EXPECT_EQ(prefs().getInt(keys::unlock), 5);
  EXPECT_EQ(prefs().getInt(keys::level), 1);
  // No frame has run since the first press, so the scene is still there for a second one. Each
  // press adds one to the stored unlock, 4 to 5 to 6.
  c->My_levelsGet();
  EXPECT_EQ(prefs().getInt(keys::unlock), 6);
}

}  // namespace
}  // namespace lh
