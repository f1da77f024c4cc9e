// The hidden door: enough quick taps show its target; slow ones start the count again.
#include "platform/ui/hidden_door.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"

namespace lh {
namespace {

class HiddenDoorTest : public ::testing::Test {
 protected:
  HiddenDoorTest() {
    engine.build([&] {
      target = &engine.createObject("Tools");
      target->setActive(false);
      door = &engine.createObject("Door").addComponent<HiddenDoor>();
      door->target = *target;
      door->tapsNeeded = 3;
      door->windowSeconds = 2.0;
    });
  }
  void tapAfter(double seconds) {
    engine.step(seconds);
    door->tap();
  }

  Engine engine;
  GameObject* target = nullptr;
  HiddenDoor* door = nullptr;
};

TEST_F(HiddenDoorTest, OpensOnTheLastOfQuickTaps) {
  tapAfter(0.1);
  tapAfter(0.1);
  EXPECT_FALSE(target->activeSelf());
  tapAfter(0.1);
  EXPECT_TRUE(target->activeSelf());
}

TEST_F(HiddenDoorTest, ATapTooLateStartsTheCountAgain) {
  tapAfter(0.1);
  tapAfter(0.1);
  tapAfter(2.5);  // past the window of the first tap: this one is the first of a new count
  tapAfter(0.1);
  EXPECT_FALSE(target->activeSelf());
  tapAfter(0.1);
  EXPECT_TRUE(target->activeSelf());
}

TEST_F(HiddenDoorTest, CountsRealTimeSoAFrozenGameStillOpensIt) {
  engine.time().setTimeScale(0.0f);
  for (int i = 0; i < 3; ++i) tapAfter(0.2);
  EXPECT_TRUE(target->activeSelf());
}

}  // namespace
}  // namespace lh
