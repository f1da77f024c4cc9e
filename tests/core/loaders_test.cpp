// The loaders: the garage go step with its progress bar, the timed panel swap, the plain load, the spinner.
#include <gtest/gtest.h>

#include "core/circle_load.hpp"
#include "core/keys.hpp"
#include "core/level_man.hpp"
#include "core/level_manager.hpp"
#include "core/levellman.hpp"
#include "platform/ui/widgets.hpp"
#include "support/script_fixture.hpp"

namespace lh {
namespace {

// The fill is the progress divided by 0.9 and then clamped: 0.45 gives 0.5, while 0.95 would give
// about 1.06 and is held at 1.
TEST(LoadingBarFill, IsFullFromNineTenthsAndNeverLeavesZeroToOne) {
  const struct {
    float progress, fill;
  } cases[] = {{-0.2f, 0.0f}, {0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {0.95f, 1.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(loadingBarFill(c.progress), c.fill) << c.progress;
}

class Loaders : public test::ScriptFixture {
 protected:
  Loaders() {
    engine.scenes().registerScene("Menu", 0, [](Engine& e) { e.createObject("MenuRoot"); });
    engine.scenes().registerScene("Game", 1, [this](Engine& e) {
      // Counts the builds, so a test can tell one load of the scene from two.
      ++gameBuilds;
      e.createObject("Road");
    });
    engine.start();
  }
  int gameBuilds = 0;
};

TEST_F(Loaders, GarageLoaderStoresTheTruckSwitchesAndFollowsTheLoadOnItsBar) {
  LevelManager* loader = nullptr;
  AudioSource* click = nullptr;
  Slider* bar = nullptr;
  engine.build([&] {
    GameObject& self = object("Loader");
    click = &sound(self);
    loader = &self.addComponent<LevelManager>();
    loader->screen.garageDailog = object("Garage");
    loader->loadingPanel = object("Loading", false);
    bar = &object("Bar").addComponent<Slider>(0.0f, 1.0f, 0.0f);
    loader->loadingBar = *bar;
    loader->screen.Trucks = objects("Truck", 16, false);
    // Two trucks are on at once, so the test shows which index is left stored: 7 and not 3.
    loader->screen.Trucks[3]->setActive(true);
    loader->screen.Trucks[7]->setActive(true);
  });
  engine.step(0.016);

  loader->LoadLevel("Game");
  EXPECT_TRUE(loader->loadingPanel->activeSelf());
  EXPECT_EQ(click->timesPlayed(), 1);
  // The default of -1 tells a value that was never stored from truck 0.
  EXPECT_EQ(prefs().getInt(keys::car, -1), 7) << "the highest truck on display is the one left stored";
  EXPECT_FALSE(loader->screen.garageDailog->activeSelf());
  for (const auto& truck : loader->screen.Trucks) EXPECT_FALSE(truck->activeSelf());

  // The load climbs 0, 0.3, 0.6, 0.9 one frame at a time, then is done and the scene switches.
  const float expectedFill[] = {0.0f, 0.3f / 0.9f, 0.6f / 0.9f, 1.0f};
  // The bar is read before each step, so the first value is the one right after LoadLevel. 0.3 /
  // 0.9 shows as a third and 0.9 as full, and the fourth step completes the switch.
  for (float fill : expectedFill) {
    EXPECT_NEAR(bar->value(), fill, 1e-5f);
    engine.step(0.016);
  }
  for (const char* line : {"0", "0.3", "0.6", "0.9"}) EXPECT_TRUE(logged(line)) << line;
  EXPECT_EQ(engine.scenes().activeScene().name, "Game");
  // The scene is asked for twice on this path, so a second build would mean that both requests
  // were carried out.
  EXPECT_EQ(gameBuilds, 1) << "the switch request and the load name the same scene: one build";
}

TEST_F(Loaders, TimedSwapShowsTheLoadingPanelForSixScaledSecondsThenThePausePanel) {
  LevelMan* swap = nullptr;
  engine.build([&] {
    // The object starts inactive, so SetTrigger has to switch it on itself before its timer can
    // run.
    swap = &object("Swap", false).addComponent<LevelMan>();
    swap->loadingPanel = object("Loading", false);
    swap->pausePanel = object("Pause", false);
  });
  swap->SetTrigger();
  EXPECT_TRUE(swap->gameObject().activeSelf());
  EXPECT_TRUE(swap->loadingPanel->activeSelf());

  engine.time().setTimeScale(0.0f);
  // Ten unscaled seconds, well past the six of the swap, so a timer on real time would have ended
  // by now.
  for (int i = 0; i < 100; ++i) engine.step(0.1);
  EXPECT_TRUE(swap->loadingPanel->activeSelf()) << "frozen game time holds the swap";
  engine.time().setTimeScale(1.0f);

  // 5.9 and then 0.2 seconds put the two checks on either side of the six, at 5.9 and 6.1.
  run(5.9);
  EXPECT_TRUE(swap->loadingPanel->activeSelf());
  EXPECT_FALSE(swap->pausePanel->activeSelf());
  run(0.2);
  EXPECT_FALSE(swap->loadingPanel->activeSelf());
  EXPECT_TRUE(swap->pausePanel->activeSelf());
  EXPECT_FALSE(swap->gameObject().activeSelf());
}

TEST_F(Loaders, PlainLoadLogsEachFramesProgressThenSwitches) {
  Levellman* loader = nullptr;
  engine.build([&] { loader = &object("Loader").addComponent<Levellman>(); });
  loader->LoadLevel("Game");
  // Four frames show the progress values, and the fifth leaves room for the switch.
  for (int frame = 0; frame < 5; ++frame) engine.step(0.016);
  std::vector<std::string> progress;
  // Keeps only the lines that look like progress, in the order logged. Comparing the whole list
  // then also catches a value that is repeated, missing or out of order.
  for (const LogLine& line : capture->lines())
    if (line.text == "0" || line.text.starts_with("0.")) progress.push_back(line.text);
  EXPECT_EQ(progress, (std::vector<std::string>{"0", "0.3", "0.6", "0.9"}));
  EXPECT_EQ(engine.scenes().activeScene().name, "Game");
}

TEST_F(Loaders, SpinnerTurnsClockwiseAt76DegreesPerScaledSecond) {
  RectTransform* rect = nullptr;
  engine.build([&] {
    GameObject& spinner = object("Spinner");
    rect = &spinner.addComponent<RectTransform>();
    spinner.addComponent<circleLoad>();
  });
  for (int i = 0; i < 10; ++i) engine.step(0.1);
  // Ten steps of 0.1 make one second. Clockwise is negative, so the turn of -76 degrees reads as
  // 284 in the range from 0 to 360.
  EXPECT_NEAR(rect->zRotation(), 360.0f - 76.0f, 0.05f);

  // With the scale at zero another second of steps must leave the angle where it was.
  engine.time().setTimeScale(0.0f);
  for (int i = 0; i < 10; ++i) engine.step(0.1);
  EXPECT_NEAR(rect->zRotation(), 360.0f - 76.0f, 0.05f);
}

}  // namespace
}  // namespace lh
