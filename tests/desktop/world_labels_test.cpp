// Signs in the world placed in the window: where the camera sees them, as large as their distance
// makes them within what reads, and none behind the camera or out of range.
#include "desktop/ui/world_labels.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.hpp"
#include "platform/view/world_label.hpp"

namespace lh {
namespace {

class WorldLabels : public ::testing::Test {
 protected:
  WorldLabel& sign(const char* text, glm::vec3 at, float height = 1.0f) {
    WorldLabel* label = nullptr;
    engine.build([&] {
      GameObject& o = engine.createObject(text);
      o.transform().setPosition(at);
      label = &o.addComponent<WorldLabel>();
      label->text = text;
      label->height = height;
    });
    return *label;
  }
  std::vector<WorldLabelItem> placed() { return placeWorldLabels(engine, view, projection, window, 1.0f); }

  Engine engine;
  // From the origin along +z, 60 degrees high, as the renderer's view is made.
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1280.0f / 720.0f, 0.3f, 1000.0f);
  glm::vec2 window{1280, 720};
};

TEST_F(WorldLabels, ASignIsDrawnWhereTheCameraSeesItAtTheSizeItsDistanceGives) {
  sign("AHEAD", {0, 0, 20});
  sign("RIGHT", {5, 0, 20});
  sign("FAR", {0, 0, 200});
  const auto items = placed();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "FAR") << "farthest first, so nearer signs cover it";
  EXPECT_NEAR(items[0].pixels, 15.0f, 1e-3f) << "never too small to read";
  const WorldLabelItem& ahead = items[1].text == "AHEAD" ? items[1] : items[2];
  const WorldLabelItem& right = items[1].text == "AHEAD" ? items[2] : items[1];
  EXPECT_NEAR(ahead.centre.x, 640.0f, 0.5f);
  EXPECT_NEAR(ahead.centre.y, 360.0f, 0.5f);
  // 1 m at 20 m under a 60-degree lens: 360 / tan(30°) / 20 pixels.
  EXPECT_NEAR(ahead.pixels, 360.0f / std::tan(glm::radians(30.0f)) / 20.0f, 0.1f);
  EXPECT_GT(right.centre.x, 700.0f) << "to the right on screen as in the world";
}

TEST_F(WorldLabels, SignsBehindTheCameraOutOfViewOutOfRangeOrHiddenAreLeftOut) {
  sign("BEHIND", {0, 0, -10});
  sign("ASIDE", {100, 0, 10});
  sign("BEYOND", {0, 0, 300});
  WorldLabel& hidden = sign("HIDDEN", {0, 0, 30});
  engine.build([&] { hidden.gameObject().setActive(false); });
  sign("NEAR", {0, 0, 2}, 1.0f);
  const auto items = placed();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "NEAR");
  EXPECT_NEAR(items[0].pixels, 56.0f, 1e-3f) << "close up, no larger than a heading";
}

}  // namespace
}  // namespace lh
