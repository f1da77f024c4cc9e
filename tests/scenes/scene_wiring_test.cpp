// The game's scene table, and the wiring check over every scene it builds.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "drive/game_controller_script.hpp"
#include "garage/garage_updation.hpp"
#include "menu/menu_script.hpp"
#include "platform/vehicle/truck_vehicle.hpp"
#include "scenes/drive_scene.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/menu_scene.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

// Loads scenes and compares the log lines that begin with "scene wiring: " with the ones expected.
// One test walks the game's scene table and expects no such line. The other wraps a real scene
// builder in a scene of its own, takes one reference away after the build and expects exactly one
// line that names it. Log lines pile up over a test, so the second clears them before each case.
template <class T>
T& script(Engine& e, const char* path) {
  GameObject* object = e.find(path);
  if (!object) throw std::logic_error(std::string("no object ") + path);
  return object->requireComponent<T>();
}

class SceneWiring : public test::GameFixture {
 protected:
  std::vector<std::string> wiringErrors() {
    std::vector<std::string> lines;
    for (const LogLine& line : logs().lines())
      if (line.text.starts_with("scene wiring: ")) lines.push_back(line.text);
    return lines;
  }
};

TEST_F(SceneWiring, EverySceneOfTheTableLoadsByNameAndByIndexWithEveryRequiredReferenceSet) {
  game().start();
  frames(1);
  ASSERT_EQ(engine().scenes().activeScene().name, gameScenes::menu.name);
  for (const SceneEntry& entry : gameSceneTable()) {
    SCOPED_TRACE(std::string(entry.scene.name));
    // Loading by index is checked by name and loading by name is checked by index, so both keys
    // must lead to the same entry.
    engine().scenes().loadScene(entry.scene.buildIndex);
    frames(1);
    EXPECT_EQ(engine().scenes().activeScene().name, entry.scene.name);
    engine().scenes().loadScene(entry.scene.name);
    frames(1);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, entry.scene.buildIndex);
  }
  EXPECT_EQ(wiringErrors(), std::vector<std::string>{});
}

// A wiring line left out of a real scene builder is named at the build, with the object that lacks it.
TEST_F(SceneWiring, AReferenceLeftOutOfARealSceneIsNamedWithItsObjectPath) {
  // The lambdas capture nothing, which lets them be stored as plain function pointers.
  const struct {
    void (*build)(Engine&);
    void (*forget)(Engine&);
    const char* named;
  } cases[] = {
      {buildMenuScene, [](Engine& e) { script<MenuScript>(e, "MenuManager").CoinText.reset(); },
       "MenuManager: MenuScript.CoinText"},
      {buildMenuScene,
       [](Engine& e) { script<garageUpdation>(e, "Canvas/GarageDialog").screen.PurchaseButtons.clear(); },
       "Canvas/GarageDialog: garageUpdation.screen.PurchaseButtons"},
      {buildGameScene, [](Engine& e) { script<GameControllerScript>(e, "GameManager").Trucks[5].reset(); },
       "GameManager: GameControllerScript.Trucks[5]"},
      {buildSecondDriveScene, [](Engine& e) { script<TruckVehicle>(e, "Trucks/Truck3").controls.reset(); },
       "Trucks/Truck3: TruckVehicle.controls"},
  };
  game().start();
  frames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    logs().clear();
    // The builder holds `c` by reference; that works because the load and its frame both finish
    // within this round of the loop.
    engine().scenes().registerScene("Yard", 7, [&c](Engine& e) {
      c.build(e);
      // Must follow the build, since it looks up an object that the build creates.
      c.forget(e);
    });
    engine().scenes().loadScene("Yard");
    frames(1);
    // The whole list is compared, so a second complaint fails the case as well as a missing one.
    EXPECT_EQ(wiringErrors(),
              std::vector<std::string>{std::string("scene wiring: Yard/") + c.named + " is not set"});
  }
}

}  // namespace
}  // namespace lh
