// The drive's goal in a window at 1280×720 and 800×600, checked by its pixels: the goal line at the
// start, the metres to go that count down as the truck drives, a gate's sign where its board stands,
// and the level-complete panel with the delivery's result.
#include <gtest/gtest.h>

#include "desktop/render/scene_view.hpp"
#include "desktop/ui/world_labels.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "window_fixture.hpp"

namespace lh {
namespace {

using test::buttonOrange;
using test::Picture;

// Plays from the menu to a finished delivery in a real window and judges the pictures by the share
// of pixels of a given colour inside the rectangles of the interface. Clicks and engine steps move
// the game on, frames lets the window draw, and shot takes the picture, so a picture shows only
// what was drawn before it. Pictures are kept and compared later: start with later for the fading
// goal line, later with driven for the distance. The colour tests use loose limits, because edges
// are blended and the scene is lit.
bool white(glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
// White and the pale blue of the truck's name, antialiased edges included.
bool light(glm::ivec3 c) { return c.r > 170 && c.g > 170 && c.b > 170; }
bool dark(glm::ivec3 c) { return c.r + c.g + c.b < 200; }
// Green has to lead red and blue by a margin, so white and grey, where all three are high or
// equal, do not match.
bool gateGreen(glm::ivec3 c) { return c.g > 180 && c.g > c.r + 80 && c.g > c.b + 60; }
bool gold(glm::ivec3 c) { return c.r > 200 && c.g > 160 && c.b < 120; }
bool washOrange(glm::ivec3 c) { return c.r > 190 && c.g > 90 && c.g < 170 && c.b < 90; }

// Runs the same drive at the size given as parameter; positions come from the laid-out interface,
// not from fixed pixels.
class GoalWindowTest : public test::WindowFixture, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  // Set in the constructor because GoogleTest runs it before SetUp.
  GoalWindowTest() {
    windowOptions_.width = GetParam().x;
    windowOptions_.height = GetParam().y;
  }
  glm::vec2 size() const { return glm::vec2(GetParam()); }

  // Goes through the menus as a player would. It returns void because ASSERT_EQ needs that.
  void toTheDrive() {
    frames(2);
    press("Canvas/MenuDialog/PlayButton");
    press("Canvas/GarageDialog/GoButton");
    stepUntilScene("Game");
    ASSERT_EQ(engine().scenes().activeScene().name, "Game");
  }
  // Inside the rectangle of `path`, shrunk by `inset` pixels on every side.
  double share(const Picture& p, const std::string& path, const std::function<bool(glm::ivec3)>& match,
               float inset = 0.0f) {
    // The inset moves both corners inwards, which keeps a panel's border out of the count.
    const auto [min, max] = rectOf(path);
    return p.share(min + inset, max - inset, match);
  }
};

TEST_P(GoalWindowTest, TheDriveShowsItsGoalTheMetresToGoAGateSignAndTheResultOfTheDelivery) {
  toTheDrive();
  frames(10);
  const Picture start = shot();
  ASSERT_EQ(start.width, GetParam().x);
  ASSERT_EQ(start.height, GetParam().y);
  const auto [banner, bannerEnd] = rectOf("Canvas/HUD/GoalBanner");
  EXPECT_GT(bannerEnd.x - banner.x, size().x * 0.5f) << "the goal line runs across the screen";
  EXPECT_GT(share(start, "Canvas/HUD/GoalBanner", white), 0.06) << "its words are written";
  EXPECT_GT(share(start, "Canvas/HUD/GoalBanner", dark), 0.5) << "on its dark plate";
  const auto [line, lineEnd] = rectOf("Canvas/HUD/GoalBanner/GoalLine");
  // Looks at the outer 6 pixels of the banner, at the height of the words: white there would mean
  // that the text reaches the edge.
  EXPECT_LT(start.share({banner.x, line.y}, {banner.x + 6, lineEnd.y}, white), 0.01) << "and fit on it";
  EXPECT_LT(start.share({bannerEnd.x - 6, line.y}, bannerEnd, white), 0.01);
  EXPECT_GT(share(start, "Canvas/HUD/GoalPanel/DistanceText", white), 0.04) << "the metres to go";
  EXPECT_GT(share(start, "Canvas/HUD/GoalPanel/Arrow", gateGreen), 0.15) << "and the arrow";

  // Four seconds on the goal line has gone and the road ahead shows the orange gate's sign.
  steps(4 * 60 + 30);
  frames(2);
  const Picture later = shot();
  // Uses the rectangle measured at the start, so both counts cover the same pixels.
  EXPECT_LT(later.share(banner, bannerEnd, white), start.share(banner, bannerEnd, white) / 3)
      << "the goal line faded out";
  // Uses the window's own proportions, so that the label positions worked out below match the
  // pixels of the picture.
  const SceneView view = collectSceneView(engine(), size().x / size().y);
  const float scale = CanvasLayout::of(engine(), size()).scale();
  bool sawWash = false;
  for (const WorldLabelItem& label : placeWorldLabels(engine(), view.view, view.projection, size(), scale)) {
    if (label.text != "CAR WASH") continue;
    sawWash = true;
    // Inside the plate, which reaches past the words on every side.
    const glm::vec2 half(label.pixels * 2.5f, label.pixels * 0.6f);
    EXPECT_GT(later.share(label.centre - half, label.centre + half, washOrange), 0.3) << "its plate";
    EXPECT_GT(later.share(label.centre - half, label.centre + half, white), 0.05) << "and its words";
  }
  EXPECT_TRUE(sawWash) << "the orange gate's sign is in view from the start";

  engine().input().setAxis(Input::kThrottle, 1.0f);
  steps(3 * 60);
  // Let go again before the picture is taken; the axis would otherwise keep its value in the steps
  // that follow.
  engine().input().setAxis(Input::kThrottle, 0.0f);
  frames(2);
  const Picture driven = shot();
  const auto [metres, metresEnd] = rectOf("Canvas/HUD/GoalPanel/DistanceText");
  // Compares pixels instead of reading the number: other digits change more than 20 of them.
  EXPECT_GT(later.differences(driven, metres, metresEnd), 20) << "the metres count down as the truck drives";

  // Into the gate: the level-complete panel with the result.
  GameObject* truck = engine().find("Trucks/Truck0");
  const glm::vec3 gate = engine().find("Zones/DeliveryPoint")->transform().position();
  // A point on the road that gives the direction of arrival: the truck is turned along the line
  // from here to the gate. At zero yaw it faces +z, so atan2 takes x first; a gate straight along
  // +x from this point gives 90 degrees.
  const glm::vec3 before = engine().find("Road/Path/P50")->transform().position();
  truck->transform().setPosition(gate);
  truck->transform().setRotation(
      Transform::euler(0, glm::degrees(std::atan2(gate.x - before.x, gate.z - before.z))));
  // Stops as soon as the panel is active and gives up after 30 frames, so a delivery that is not
  // noticed fails below instead of hanging.
  for (int i = 0; i < 30 && !engine().find("Canvas/LevelComplete")->activeInHierarchy(); ++i) frames(1);
  ASSERT_TRUE(engine().find("Canvas/LevelComplete")->activeInHierarchy());
  frames(2);
  const Picture done = shot();
  for (const char* result : {"TruckText", "TimeText", "FuelText", "BestText"})
    EXPECT_GT(share(done, std::string("Canvas/LevelComplete/") + result, light), 0.02)
        << result << " is written";
  EXPECT_GT(share(done, "Canvas/LevelComplete/NewBestText", gold), 0.02) << "the first delivery, in gold";
  const auto [panel, panelEnd] = rectOf("Canvas/LevelComplete");
  const auto [next, nextEnd] = rectOf("Canvas/LevelComplete/NextButton");
  const auto [best, bestEnd] = rectOf("Canvas/LevelComplete/NewBestText");
  // Pixel rows count downwards from the top, so a larger y is lower on the screen.
  EXPECT_GT(next.y, bestEnd.y) << "the buttons below the result";
  EXPECT_GT(share(done, "Canvas/LevelComplete/NextButton", buttonOrange), 0.5);
  EXPECT_GT(panel.y, 0.0f) << "the panel fits the window";
  EXPECT_LT(panelEnd.y, size().y);
  // A strip 8 pixels wide inside the panel's left edge, at the height of the record line, has to
  // be free of white text.
  EXPECT_LT(done.share({panel.x, best.y}, {panel.x + 8, bestEnd.y}, white), 0.01) << "nothing spills out";
}

// Runs the test once per size. The names, such as 1280x720, use letters and digits because
// GoogleTest does not accept other signs there apart from underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, GoalWindowTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(800, 600)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& size) {
                           return std::to_string(size.param.x) + "x" + std::to_string(size.param.y);
                         });

}  // namespace
}  // namespace lh
