// Widgets: slider clamping, button clicks in handler order, hidden buttons, failing handlers.
#include "platform/ui/widgets.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/ui/rect_transform.hpp"

namespace lh {
namespace {

// Checks widget rules by calling the widgets directly; Slider stands alone, while Button and
// RectTransform are components and need an Engine to create their objects.
TEST(Slider, ClampsItsValueToTheRange) {
  Slider bar(0.0f, 2.0f, 5.0f);
  EXPECT_FLOAT_EQ(bar.value(), 2.0f);
  bar.setValue(-1.0f);
  EXPECT_FLOAT_EQ(bar.value(), 0.0f);
  // Normalized is the share of the range: (0.5 - 0) / (2 - 0) = 0.25.
  bar.setValue(0.5f);
  EXPECT_FLOAT_EQ(bar.normalizedValue(), 0.25f);
  // A new range clamps the current value again, so 0.5 moves up to 1.
  bar.setRange(1.0f, 3.0f);
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
}

TEST(Button, RunsHandlersInOrderOnlyWhileActiveAndSurvivesAFailingOne) {
  Engine engine;
  auto capture = std::make_shared<CaptureSink>();
  engine.log().addSink(capture);
  Button* button = nullptr;
  GameObject* dialog = nullptr;
  engine.build([&] {
    dialog = &engine.createObject("Dialog");
    button = &engine.createObject("Ok", dialog).addComponent<Button>();
  });
  std::vector<int> order;
  button->addListener([&] { order.push_back(1); });
  // The exception must be caught per handler: it is logged with the button's path, the third
  // handler still runs and click() returns true.
  button->addListener([] { throw MissingReference("reference not set"); });
  button->addListener([&] { order.push_back(3); });
  EXPECT_TRUE(button->click());
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  EXPECT_TRUE(capture->contains("missing reference in button handler of Dialog/Ok: reference not set"));
  // Hiding the parent is enough to disable the button; order keeps its two entries.
  dialog->setActive(false);
  EXPECT_FALSE(button->click());
  EXPECT_EQ(order.size(), 2u);
}

TEST(RectTransform, TurnsClockwiseWithNegativeDegrees) {
  Engine engine;
  auto& rect = engine.createObject("Spinner").addComponent<RectTransform>();
  // Angles read back within a full turn: 360 - 76 = 284.
  rect.rotateZ(-76.0f);
  EXPECT_NEAR(rect.zRotation(), 284.0f, 1e-3f);
}

}  // namespace
}  // namespace lh
