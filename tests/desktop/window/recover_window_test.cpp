// A recover as the player sees it, at 16:9 and at 4:3: a truck stuck across the road with the
// offer on screen, the fade, then the truck on the road with the road ahead of it.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "drive/game_controller_script.hpp"
#include "drive/truck_recovery.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "window_fixture.hpp"

namespace lh {
namespace {

using test::Picture;

bool dark(glm::ivec3 c) { return c.r + c.g + c.b < 60; }
bool hintYellow(glm::ivec3 c) { return c.r > 200 && c.g > 160 && c.b < 130; }
bool grassGreen(glm::ivec3 c) { return c.g > c.r && c.g > c.b + 15; }
bool asphalt(glm::ivec3 c) {
  return std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 18 && c.r > 30 && c.r < 140;
}

struct Size {
  int width;
  int height;
};

class RecoverWindowTest : public test::WindowFixture, public ::testing::WithParamInterface<Size> {
 protected:
  RecoverWindowTest() {
    windowOptions_.width = GetParam().width;
    windowOptions_.height = GetParam().height;
  }
};

TEST_P(RecoverWindowTest, AStuckTruckIsOfferedARecoverAndPutBackFacingDownTheRoad) {
  const glm::vec2 size(GetParam().width, GetParam().height);
  frames(2);
  press("Canvas/MenuDialog/PlayButton");
  press("Canvas/GarageDialog/GoButton");
  stepUntilScene("Game");
  ASSERT_EQ(engine().scenes().activeScene().name, "Game");
  stepUntilConfigured();
  // The drive has begun once its countdown runs.
  const auto& controller = engine().find("GameManager")->requireComponent<GameControllerScript>();
  const auto counting = [&] {
    return controller.MyTimer > 0.0f && controller.MyTimer < controller.setTimer.at(0);
  };
  for (int i = 0; i < 900 && !counting(); ++i) steps(1);
  ASSERT_TRUE(counting());

  // Across the road, driven into the right barrier 30 m along with the throttle held: stuck.
  auto& recovery = engine().find("Recovery")->requireComponent<TruckRecovery>();
  GameObject& truck = *engine().find("Trucks/Truck0");
  const RoadSpot spot = recovery.road.nearest({-1e4f, 0, 0}, 30.0f, 30.0f);
  const float heading = glm::degrees(std::atan2(spot.forward.x, spot.forward.z));
  truck.transform().setPosition(spot.position - glm::vec3(2.5f, 0, 0));
  truck.transform().setRotation(Transform::euler(0, heading + 90.0f));
  engine().input().setAxis(Input::kThrottle, 1.0f);
  frames(static_cast<int>((TruckRecovery::kStuckSeconds + 1.0f) * 60));
  ASSERT_TRUE(recovery.offered());
  const Picture before = shot();
  const auto [hint, hintEnd] = rectOf("Canvas/HUD/RecoverHint");
  EXPECT_GT(before.share(hint, hintEnd, hintYellow), 0.02) << "the hint line is written";
  const auto [button, buttonEnd] = rectOf("Canvas/HUD/RecoverButton");
  EXPECT_GT(buttonEnd.x, size.x - 40.0f) << "the button keeps to the right";
  EXPECT_LT(button.y, size.y * 0.4f) << "under the pause button, at the top";

  engine().input().setAxis(Input::kThrottle, 0.0f);
  press("Canvas/HUD/RecoverButton");
  frames(static_cast<int>(TruckRecovery::kFadeSeconds * 60) - 2);
  const Picture fading = shot();
  EXPECT_GT(fading.share({0, 0}, size, dark), 0.9) << "the fade covers the window";

  frames(static_cast<int>(TruckRecovery::kFadeSeconds * 60) + 60);
  ASSERT_FALSE(recovery.recovering());
  const Picture after = shot();
  EXPECT_LT(after.share(hint, hintEnd, hintYellow), 0.005) << "the hint has gone";
  // Below the horizon, in the middle: the road runs ahead of the truck. Before, it crossed the view.
  const glm::vec2 road{size.x * 0.4f, size.y * 0.55f};
  const glm::vec2 roadEnd{size.x * 0.6f, size.y * 0.62f};
  EXPECT_GT(after.share(road, roadEnd, asphalt), 0.5) << "the road ahead";
  const glm::vec2 side{size.x * 0.02f, size.y * 0.55f};
  const glm::vec2 sideEnd{size.x * 0.1f, size.y * 0.62f};
  EXPECT_GT(after.share(side, sideEnd, grassGreen), 0.5) << "grass beside it";
  EXPECT_GT(before.differences(after, road, roadEnd), 1000);
}

INSTANTIATE_TEST_SUITE_P(Windows, RecoverWindowTest, ::testing::Values(Size{1280, 720}, Size{800, 600}),
                         [](const auto& row) {
                           return std::to_string(row.param.width) + "x" + std::to_string(row.param.height);
                         });

}  // namespace
}  // namespace lh
