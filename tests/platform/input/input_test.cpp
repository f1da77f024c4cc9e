// Input: per-frame mouse axes, touch access, held buttons and the GUI event queue.
#include "platform/input/input.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lh {
namespace {

// Feeds mouse, touch and GUI events into an Input and reads them back as game code would in a
// frame. endFrame() clears what belongs to a single frame, the movement, and keeps what lasts, the
// positions.
TEST(InputTest, MouseAxesSumThisFramesMovementAndResetAtEndOfFrame) {
  Input input;
  input.setMousePosition({100.0f, 100.0f});
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f) << "the first position is not a movement";

  input.setMousePosition({130.0f, 80.0f});
  input.setMousePosition({140.0f, 80.0f});
  // Movement is summed and scaled by 0.1: 30 + 10 gives 4, and 80 - 100 gives -2.
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 4.0f);
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);

  input.endFrame();
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 0.0f);
  EXPECT_EQ(input.mousePosition(), glm::vec3(140.0f, 80.0f, 0.0f));

  input.setMousePosition({140.0f, 90.0f});
  // Measured from y = 80, which was kept across endFrame(): 10 * 0.1 = 1.
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 1.0f) << "movement counts from where the last frame left the mouse";
}

TEST(InputTest, TouchesAreIndexedCheckedAndLoseTheirDeltaAtEndOfFrame) {
  Input input;
  input.setTouches({{{10.0f, 20.0f}, {3.0f, -4.0f}}, {{50.0f, 60.0f}, {1.0f, 1.0f}}});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(1).position, glm::vec2(50.0f, 60.0f));
  EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(3.0f, -4.0f));
  // Indices run from 0 to touchCount() - 1; others throw, negative ones included.
  EXPECT_THROW(input.touch(2), std::out_of_range);
  EXPECT_THROW(input.touch(-1), std::out_of_range);

  input.endFrame();
  EXPECT_EQ(input.touch(0).position, glm::vec2(10.0f, 20.0f));
  EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(0.0f));
}

TEST(InputTest, MouseButtonsAreHeldUntilReleasedOnce) {
  Input input;
  input.setMouseButton(0, true);
  input.setMouseButton(0, true);
  input.setMouseButton(1, true);
  // Held is a flag and not a count of presses, so one release undoes both presses.
  input.setMouseButton(0, false);
  EXPECT_FALSE(input.mouseButton(0)) << "a repeated press needs only one release";
  EXPECT_TRUE(input.mouseButton(1));
  // A button that was never set reads as not held.
  EXPECT_FALSE(input.mouseButton(7));
}

TEST(InputTest, GuiEventsAreTakenOnceInOrder) {
  Input input;
  input.pushGuiEvent({GuiEvent::Type::PointerDown, {1.0f, 2.0f}});
  input.pushGuiEvent({GuiEvent::Type::PointerDrag, {3.0f, 4.0f}});

  const auto events = input.takeGuiEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, GuiEvent::Type::PointerDown);
  EXPECT_EQ(events[1].position, glm::vec2(3.0f, 4.0f));
  // Taking the events empties the queue, so none is handled twice.
  EXPECT_TRUE(input.takeGuiEvents().empty());
}

}  // namespace
}  // namespace lh
