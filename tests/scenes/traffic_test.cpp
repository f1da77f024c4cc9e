// The cars that drive loops behind the menu and beside the drives, as the game's scenes build them.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "core/scene_names.hpp"
#include "garage/move_car_script.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

using Traffic = test::GameFixture;

// Each car starts on a corner of its loop heading for the next corner, and drives towards it.
TEST_F(Traffic, EveryCarStartsOnACornerHeadingForTheNextAndDrivesTowardsIt) {
  const struct {
    GameScene scene;
    const char* root;
    std::size_t cars;
  } cases[] = {{gameScenes::menu, "Scenery", 2},
               {gameScenes::game, "Traffic", 3},
               {gameScenes::secondDrive, "Traffic", 3}};
  game().start();
  frames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene.name));
    engine().scenes().loadScene(c.scene.buildIndex);
    frames(1);
    ASSERT_EQ(engine().scenes().activeScene().name, c.scene.name);
    GameObject* root = engine().find(c.root);
    ASSERT_NE(root, nullptr);
    std::vector<MoveCarScript*> cars;
    // Only direct children with a mover count as cars; other children of the root are passed over.
    for (GameObject* child : root->children())
      if (auto* mover = child->getComponent<MoveCarScript>()) cars.push_back(mover);
    ASSERT_EQ(cars.size(), c.cars);

    // Filled in the order of `cars`, so the same index finds a car and its starting distance
    // below.
    std::vector<float> before;
    for (MoveCarScript* car : cars) {
      SCOPED_TRACE(car->gameObject().name());
      const glm::vec3 at = car->transform().position();
      const auto corners = static_cast<std::int32_t>(car->path.size());
      ASSERT_EQ(corners, 4);
      // Signed, so that -1 can stand for no corner found.
      std::int32_t on = -1;
      // A frame has already run since the load, so the car may have left its exact corner;
      // anything within 1 unit still counts as on it.
      for (std::int32_t i = 0; i < corners; ++i)
        if (glm::distance(at, car->path[static_cast<std::size_t>(i)]->transform().position()) < 1.0f) on = i;
      ASSERT_NE(on, -1) << "not on a corner of its loop";
      // The remainder closes the loop: a car on corner 3 of 4 heads for corner 0.
      EXPECT_EQ(car->currentPath, (on + 1) % corners);
      before.push_back(
          glm::distance(at, car->path[static_cast<std::size_t>(car->currentPath)]->transform().position()));
    }
    frames(30);
    // The target is read afresh after the drive, so the comparison holds only while the car is
    // still on its way to the same corner.
    for (std::size_t i = 0; i < cars.size(); ++i) {
      const glm::vec3 target =
          cars[i]->path[static_cast<std::size_t>(cars[i]->currentPath)]->transform().position();
      EXPECT_LT(glm::distance(cars[i]->transform().position(), target), before[i]);
    }
  }
}

}  // namespace
}  // namespace lh
