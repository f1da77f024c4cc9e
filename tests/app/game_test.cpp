// A run's stored settings: saved when the app is paused, loses focus or goes to the background (also
// when the window is what lost focus or was minimised), and a data folder that cannot be made costs the
// saves, not the run. Two games in one process, side by side or on two threads, never share a thing.
#include "app/game.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <latch>
#include <ostream>
#include <string>
#include <thread>

#include "ads/ad_controller.hpp"
#include "ads/mediation_manager.hpp"
#include "app/desktop_loop.hpp"
#include "desktop/ads/overlay_ad_presenter.hpp"
#include "desktop/app_lifecycle.hpp"
#include "desktop/desktop_front_end.hpp"
#include "garage/rg_rotate_around.hpp"
#include "platform/store/data_dir.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/prefs_table.hpp"
#include "platform/ui/widgets.hpp"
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

// One game on a data folder of its own, stepped by hand as a player would go through it.
class Player {
 public:
  Player() {
    GameOptions options;
    options.dataDir = dir_ / "data";
    options.logToStderr = false;
    game_ = std::make_unique<Game>(options);
  }

  Game& game() { return *game_; }
  Engine& engine() { return game_->engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine().step(1.0 / 60);
  }
  /// Clicks the button at `path` in the next frame, as the front end does; it must be shown.
  void press(const std::string& path) {
    GameObject* object = engine().find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->activeInHierarchy()) << path;
    object->requireComponent<Button>().queueClick();
    frames(1);
  }
  bool configured() {
    const AdController* controller = AdController::Instance(engine()).tryGet();
    return controller && controller->GetAdInfo();
  }
  bool inScene(const std::string& name) { return engine().scenes().activeScene().name == name; }
  int liveRoots(const std::string& name) {
    int n = 0;
    for (GameObject* root : engine().rootObjects()) n += root->name() == name && !root->destroyPending();
    return n;
  }
  /// What the data folder holds, read past the game's own store.
  PrefsValues stored() { return PrefsTable::readOnly(prefsFileIn(dir_ / "data")); }

 private:
  test::TempDir dir_;
  std::unique_ptr<Game> game_;
};

// Steps both games a frame at a time, turn about.
void bothFrames(Player& a, Player& b, int n) {
  for (int i = 0; i < n; ++i) {
    a.frames(1);
    b.frames(1);
  }
}

// bothFrames until `done` holds for both (at most `limit` frames).
bool runBothUntil(Player& a, Player& b, const std::function<bool(Player&)>& done, int limit = 900) {
  for (int i = 0; i < limit && !(done(a) && done(b)); ++i) bothFrames(a, b, 1);
  return done(a) && done(b);
}

TEST(TwoGamesTest, EachKeepsItsOwnLongLivedObjectsCoinsUiStateAndStoredSettings) {
  Player a;
  Player b;
  a.game().start();
  b.game().start();
  bothFrames(a, b, 5);
  for (Player* p : {&a, &b}) {
    const AdController* controller = AdController::Instance(p->engine()).tryGet();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(&controller->engine(), &p->engine());
    const MediationManager* mediation = MediationManager::Instance(p->engine()).tryGet();
    ASSERT_NE(mediation, nullptr);
    EXPECT_EQ(&mediation->engine(), &p->engine());
    for (const char* name : {"AdController", "Perman"}) EXPECT_EQ(p->liveRoots(name), 1) << name;
  }
  ASSERT_TRUE(runBothUntil(a, b, [](Player& p) { return p.configured(); }));

  // a unlocks truck 3; b unlocks trucks 1 and 2, turn about with a.
  a.press("Canvas/MenuDialog/PlayButton");
  b.press("Canvas/MenuDialog/PlayButton");
  for (int i = 0; i < 3; ++i) a.press("Canvas/GarageDialog/RightButton");
  b.press("Canvas/GarageDialog/RightButton");
  b.press("Canvas/GarageDialog/BuyButton1");
  a.press("Canvas/GarageDialog/BuyButton3");
  b.press("Canvas/GarageDialog/RightButton");
  b.press("Canvas/GarageDialog/BuyButton2");
  EXPECT_EQ(a.game().prefs().getInt("coinsReward"), 19000);
  EXPECT_EQ(b.game().prefs().getInt("coinsReward"), 18000);

  // A drag turns the orbit cameras of its own showroom only.
  a.engine().input().pushGuiEvent({GuiEvent::Type::PointerDrag, {100.0f, 100.0f}});
  bothFrames(a, b, 1);
  EXPECT_TRUE(RG_RotateAround::isDrag(a.engine()));
  EXPECT_FALSE(RG_RotateAround::isDrag(b.engine()));
  a.engine().input().pushGuiEvent({GuiEvent::Type::PointerUp, {100.0f, 100.0f}});
  a.frames(1);
  EXPECT_FALSE(RG_RotateAround::isDrag(a.engine()));

  a.press("Canvas/GarageDialog/GoButton");
  b.press("Canvas/GarageDialog/GoButton");
  ASSERT_TRUE(runBothUntil(a, b, [](Player& p) { return p.inScene("Game"); }));
  bothFrames(a, b, 1);  // the drive's first frame shows the chosen truck
  EXPECT_TRUE(a.engine().find("Trucks/Truck3")->activeInHierarchy());
  EXPECT_TRUE(b.engine().find("Trucks/Truck2")->activeInHierarchy());
  for (Player* p : {&a, &b}) EXPECT_EQ(p->liveRoots("AdController"), 1);

  // A pedal held in one drive is not held in the other.
  Button& gas = b.engine().find("Canvas/drivoCanvas/Gas")->requireComponent<Button>();
  gas.setHeld(true);
  EXPECT_EQ(Button::heldAnywhere(b.engine()), 1);
  EXPECT_EQ(Button::heldAnywhere(a.engine()), 0);
  gas.setHeld(false);

  a.game().quit();
  b.game().quit();
  const PrefsValues storedA = a.stored();
  const PrefsValues storedB = b.stored();
  EXPECT_EQ(storedA.at("coinsReward"), 19000);
  EXPECT_EQ(storedA.at("car"), 3);
  EXPECT_EQ(storedA.at("carpurchased3"), 1);
  EXPECT_FALSE(storedA.contains("carpurchased1"));
  EXPECT_EQ(storedB.at("coinsReward"), 18000);
  EXPECT_EQ(storedB.at("car"), 2);
  EXPECT_EQ(storedB.at("carpurchased1"), 1);
  EXPECT_EQ(storedB.at("carpurchased2"), 1);
  EXPECT_FALSE(storedB.contains("carpurchased3"));
}

// What one session on its own thread reports back; the checks run on the test's thread.
struct DriveOutcome {
  std::string failure;
  bool ownController = false;
  float metresDriven = 0.0f;
  PrefsValues stored;
};

// A game made on the calling thread: the menu, a purchase, the loading screen and three seconds at full
// throttle, then an orderly quit.
DriveOutcome purchaseAndDrive() {
  DriveOutcome out;
  Player p;
  auto until = [&p](const std::function<bool()>& done) {
    for (int i = 0; i < 900 && !done(); ++i) p.frames(1);
    return done();
  };
  auto press = [&p](const std::string& path) {
    GameObject* object = p.engine().find(path);
    if (!object || !object->activeInHierarchy()) throw std::runtime_error(path + " is not shown");
    object->requireComponent<Button>().queueClick();
    p.frames(1);
  };
  try {
    p.game().start();
    if (!until([&] { return p.configured(); })) throw std::runtime_error("no ad configuration");
    out.ownController = &AdController::Instance(p.engine())->engine() == &p.engine();
    press("Canvas/MenuDialog/PlayButton");
    for (int i = 0; i < 3; ++i) press("Canvas/GarageDialog/RightButton");
    press("Canvas/GarageDialog/BuyButton3");
    press("Canvas/GarageDialog/GoButton");
    if (!until([&] { return p.inScene("Game"); })) throw std::runtime_error("the drive never loaded");
    const Transform& truck = p.engine().find("Trucks/Truck3")->transform();
    const glm::vec3 start = truck.position();
    p.engine().input().setAxis(Input::kThrottle, 1.0f);
    p.frames(180);
    out.metresDriven = glm::length(truck.position() - start);
    p.game().quit();
    out.stored = p.stored();
  } catch (const std::exception& e) {
    out.failure = e.what();
  }
  return out;
}

TEST(TwoGamesTest, TwoGamesOnTwoThreadsEachPlayTheirOwnSession) {
  DriveOutcome outcomes[2];
  std::latch ready(2);
  std::thread threads[2];
  for (int i = 0; i < 2; ++i) {
    threads[i] = std::thread([&, i] {
      ready.arrive_and_wait();
      outcomes[i] = purchaseAndDrive();
    });
  }
  for (std::thread& t : threads) t.join();

  for (const DriveOutcome& out : outcomes) {
    EXPECT_EQ(out.failure, "");
    EXPECT_TRUE(out.ownController);
    EXPECT_GT(out.metresDriven, 3.0f);
    ASSERT_TRUE(out.stored.contains("coinsReward"));
    EXPECT_EQ(out.stored.at("coinsReward"), 19000);
    EXPECT_EQ(out.stored.at("carpurchased3"), 1);
    EXPECT_EQ(out.stored.at("car"), 3);
  }
  EXPECT_EQ(outcomes[0].stored, outcomes[1].stored);
}

}  // namespace
}  // namespace lh
