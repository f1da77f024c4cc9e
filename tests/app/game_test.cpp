// A run's stored settings: saved when the app is paused, loses focus or goes to the background (also
// when the window is what lost focus or was minimised), and a data folder that cannot be made costs the
// saves, not the run.
#include "app/game.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "app/desktop_loop.hpp"
#include "desktop/ads/overlay_ad_presenter.hpp"
#include "desktop/app_lifecycle.hpp"
#include "desktop/desktop_front_end.hpp"
#include "platform/store/data_dir.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/prefs_table.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

struct LifecycleCase {
  const char* name;
  std::function<void(Game&)> event;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

// What the window front end does with its focus and minimise events.
void windowEvent(Game& game, void (AppLifecycle::*event)()) {
  OverlayAdPresenter presenter(game.engine().mainThread(), game.engine().time());
  AppLifecycle lifecycle(desktopParts(game, presenter).appEvents);
  (lifecycle.*event)();
}

class GameLifecycleSaveTest : public test::GameFixture, public testing::WithParamInterface<LifecycleCase> {};

TEST_P(GameLifecycleSaveTest, SavesWhatWasBoughtAtOnce) {
  game().start();
  frames(2);
  // A purchase, which has no save of its own.
  prefs().setInt("coinsReward", 19000);
  prefs().setInt("carpurchased3", 1);
  GetParam().event(game());

  const PrefsValues saved = PrefsTable::readOnly(prefsFileIn(dir_ / "data"));
  EXPECT_EQ(saved.at("coinsReward"), 19000);
  EXPECT_EQ(saved.at("carpurchased3"), 1);
  EXPECT_FALSE(prefs().hasUnsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(
    Events, GameLifecycleSaveTest,
    testing::Values(
        LifecycleCase{"pause", [](Game& g) { g.appPause(true); }},
        LifecycleCase{"focusLoss", [](Game& g) { g.appFocus(false); }},
        LifecycleCase{"background", [](Game& g) { g.appBackground(true); }},
        LifecycleCase{"windowFocusLoss", [](Game& g) { windowEvent(g, &AppLifecycle::focusLost); }},
        LifecycleCase{"windowMinimised", [](Game& g) { windowEvent(g, &AppLifecycle::minimised); }}),
    [](const testing::TestParamInfo<LifecycleCase>& row) { return std::string(row.param.name); });

TEST(GameDataFolderTest, AFolderThatCannotBeMadeLeavesTheGameRunningInMemoryWithOneWarning) {
  test::TempDir dir;
  std::ofstream(dir / "blocker") << "a file where a folder should be";
  GameOptions options;
  options.dataDir = dir / "blocker" / "longhaul";
  options.logToStderr = false;
  Game game(options);
  game.start();
  for (int i = 0; i < 3; ++i) game.engine().step(1.0 / 60);
  game.prefs().setInt("coinsReward", 19000);
  game.quit();

  int prefsLines = 0;
  for (const LogLine& line : game.capture().lines()) {
    if (line.text.rfind("prefs: ", 0) != 0) continue;
    ++prefsLines;
    EXPECT_EQ(line.level, LogLevel::Warning);
    EXPECT_EQ(line.text, "prefs: cannot create data folder " + options.dataDir.string() +
                             ": Not a directory; running in memory only, progress will not be saved");
  }
  EXPECT_EQ(prefsLines, 1);
  EXPECT_EQ(game.prefs().getInt("coinsReward"), 19000);
}

}  // namespace
}  // namespace lh
