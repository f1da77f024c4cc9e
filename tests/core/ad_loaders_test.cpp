// The loaders with ad hooks: the garage's timed bar (one interstitial, one go step three seconds after
// it is full) and the drive's way home past the exit hook.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/level_manager_game.hpp"
#include "core/level_manager_temp.hpp"
#include "core/loader_hooks.hpp"
#include "platform/engine/time.hpp"
#include "support/script_fixture.hpp"

namespace lh {
namespace {

/// Stand-ins for the router, the exit hook and the garage: each notes when it was asked.
struct InterstitialHook : Behaviour, MenuInterstitialHook, ExitInterstitialHook {
  int asked = 0;
  // -1 stands for not asked yet, as the engine's clock does not give a negative time here.
  double askedAt = -1;
  void showIntersAd() override { note(); }
  void ShowInterstitialAd() override { note(); }
  void note() {
    ++asked;
    askedAt = time().time();
  }
};
struct Garage : Behaviour, GarageGoStep {
  int went = 0;
  double wentAt = -1;
  void GoButton() override {
    ++went;
    wentAt = time().time();
  }
};

class TimedBar : public test::ScriptFixture {
 protected:
  static constexpr double kFrame = 0.25;  // quarter seconds keep the figures exact

  /// A bar from 0 to 2 starting at `value`.
  LevelManagerTemp& build(float value = 0.0f) {
    engine.build([&] {
      hook = &object("IntersMenu").addComponent<InterstitialHook>();
      garage = &object("GarageDialog").addComponent<Garage>();
      // The panel starts hidden with the bar inside it, so a test can see the button show it.
      GameObject& panel = object("LoadingPanel", false);
      bar = &object("LoadingBar", true, &panel).addComponent<Slider>(0.0f, 2.0f, value);
      loader = &object("LevelManagerTemp").addComponent<LevelManagerTemp>();
      // The references are set while the objects are being built, so they are in place before the
      // loader's first frame.
      loader->loadingBar = *bar;
      loader->pLoading = panel;
      loader->adObj = hook->gameObject();
      loader->player = garage->gameObject();
    });
    // Runs the loader's first frame, which resets its counters, before the test presses anything.
    frames(1);
    return *loader;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }

  InterstitialHook* hook = nullptr;
  Garage* garage = nullptr;
  Slider* bar = nullptr;
  LevelManagerTemp* loader = nullptr;
};

TEST_F(TimedBar, FillsOneUnitASecondThenAsksOnceAndGoesThreeSecondsAfterTheFirstFullFrame) {
  build();
  // Eight frames are 2 seconds, enough to fill the bar if it ran without the button.
  frames(8);
  EXPECT_EQ(bar->value(), 0.0f) << "idle until the button";
  loader->ButtonLoadScene();
  EXPECT_TRUE(loader->pLoading->activeSelf());
  const double pressed = engine.time().time();
  // 8 × 0.25 fills the bar to exactly 2, yet the hook is not asked in that frame. The ask comes in
  // the next one, hence 2.25 seconds after the press.
  frames(8);
  EXPECT_FLOAT_EQ(bar->value(), 2.0f);
  EXPECT_EQ(hook->asked, 0);
  frames(1);
  EXPECT_EQ(hook->asked, 1);
  EXPECT_DOUBLE_EQ(hook->askedAt - pressed, 2.25);
  // 7.5 seconds, long enough for the go steps scheduled by later full frames to come due as well.
  // A second go would show up in the count.
  frames(30);
  EXPECT_EQ(hook->asked, 1);
  EXPECT_EQ(garage->went, 1) << "once, though every full frame scheduled one";
  EXPECT_DOUBLE_EQ(garage->wentAt - hook->askedAt, 3.0);
  EXPECT_FALSE(loader->pLoading->activeSelf());
  EXPECT_EQ(loader->doneShow, 1);
  EXPECT_EQ(loader->donePlay, 1);
}

TEST_F(TimedBar, ABarStartingFullAsksAtOnceAndGoesWithoutFilling) {
  build(2.0f);
  loader->ButtonLoadScene();
  const double pressed = engine.time().time();
  frames(1);
  EXPECT_EQ(hook->asked, 1);
  frames(20);
  EXPECT_EQ(garage->went, 1);
  // The bar is found full in the first frame, at 0.25, and the go step follows 3 seconds later.
  EXPECT_DOUBLE_EQ(garage->wentAt - pressed, 3.25);
}

TEST_F(TimedBar, ASecondPressChangesNothing) {
  build();
  loader->ButtonLoadScene();
  // Four frames bring the bar to 1. It still reads 1 after the second press, so that press does
  // not start the filling again.
  frames(4);
  loader->ButtonLoadScene();
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  // The rest needs 1 second to fill, one frame to ask and 3 seconds to go, which fits well into
  // these 7.5 seconds.
  frames(30);
  EXPECT_EQ(hook->asked, 1);
  EXPECT_EQ(garage->went, 1);
}

TEST_F(TimedBar, StandsStillWhileTheTimeScaleIsZero) {
  build();
  loader->ButtonLoadScene();
  frames(2);
  engine.time().setTimeScale(0.0f);
  // Ten unscaled seconds would be enough for the whole sequence. The bar stays at the 0.5 reached
  // in the two frames before.
  frames(40);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  EXPECT_EQ(hook->asked, 0);
  EXPECT_EQ(garage->went, 0);
}

TEST_F(TimedBar, TheCountersStartAgainAtTheFirstFrame) {
  // Built by hand because build() runs the first frame itself, and the counters have to be set
  // before that frame to show the reset.
  engine.build([&] {
    hook = &object("IntersMenu").addComponent<InterstitialHook>();
    garage = &object("GarageDialog").addComponent<Garage>();
    loader = &object("LevelManagerTemp").addComponent<LevelManagerTemp>();
    loader->doneShow = 5;
    loader->donePlay = 5;
    loader->player = garage->gameObject();
  });
  frames(1);
  EXPECT_EQ(loader->doneShow, 0);
  EXPECT_EQ(loader->donePlay, 0);
  // The test sets only `player`, so the loader must have filled this reference itself by the end
  // of its first frame.
  EXPECT_TRUE(loader->garageUpdate.valid());
}

class WayHome : public test::ScriptFixture {
 protected:
  WayHome() {
    engine.scenes().registerScene("Menu", 0, [](Engine& e) { e.createObject("MenuRoot"); });
    // The scene's builder fills `loader` and `hook`, so both are valid only once the start below
    // has built the scene.
    engine.scenes().registerScene("Game", 1, [this](Engine&) {
      loader = &object("LevelManagerGame").addComponent<LevelManagerGame>();
      hook = &object("IntersPangle").addComponent<InterstitialHook>();
      loader->adObj = hook->gameObject();
    });
    // Starts in scene 1, the drive, so that reaching the menu is a real switch.
    engine.start(1);
    engine.step(0.016);
  }
  LevelManagerGame* loader = nullptr;
  InterstitialHook* hook = nullptr;
};

TEST_F(WayHome, AsksTheExitHookThenGoesToTheMenuLeavingTheTimeScale) {
  engine.time().setTimeScale(0.0f);
  loader->ButtonLoadScene();
  // Checked before the step, while the scene that holds the hook is still the active one. The hook
  // is asked within the button call, and the switch comes with the step.
  EXPECT_EQ(hook->asked, 1);
  engine.step(0.016);
  EXPECT_EQ(engine.scenes().activeScene().name, "Menu");
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
}

TEST_F(WayHome, WithoutAHookTheWayHomeStopsThere) {
  loader->adObj = nullptr;
  // The press is queued as input, so the missing reference is met inside a frame, as it would be
  // with a real press.
  engine.queueInput([this] { loader->ButtonLoadScene(); });
  engine.step(0.016);
  // A second frame gives a load requested in the first one time to switch scenes, so staying in
  // the game means that none was made.
  engine.step(0.016);
  EXPECT_EQ(engine.scenes().activeScene().name, "Game");
  const auto lines = capture->lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& line) {
    return line.text.find("missing reference") != std::string::npos;
  }));
}

}  // namespace
}  // namespace lh
