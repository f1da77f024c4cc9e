// Named invokes: one-shot and repeating calls on scaled time, cancelled by name, dropped with the object.
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

namespace lh {
namespace {

// Behaviours that count their calls are given delayed invokes, and the fixture then steps the
// engine in frames of 0.1 s, unless told otherwise, and compares the counts. The frame numbers are
// chosen to stop clearly before or after the moment a call is due.
struct Caller : Behaviour {
  int once = 0;
  int ticks = 0;
  void goButton() { ++once; }
  void StartCounting() { ++ticks; }
};

struct Invokes : ::testing::Test {
  Engine engine;
  Caller* caller = nullptr;
  Invokes() {
    engine.build([&] { caller = &engine.createObject("C").addComponent<Caller>(); });
  }
  void frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
};

TEST_F(Invokes, OneShotFiresOnceAfterItsScaledDelay) {
  caller->invoke("goButton", 3.0f, &Caller::goButton);
  EXPECT_TRUE(caller->isInvoking("goButton"));
  engine.time().setTimeScale(0);
  frames(50);
  EXPECT_EQ(caller->once, 0);
  engine.time().setTimeScale(1);
  // 29 frames of 0.1 s make 2.9 s, short of the 3; the 50 frozen ones added nothing. The two after
  // them reach 3.1 s, so rounding in the sum cannot decide the result.
  frames(29);
  EXPECT_EQ(caller->once, 0);
  frames(2);
  EXPECT_EQ(caller->once, 1);
  frames(40);
  EXPECT_EQ(caller->once, 1);
  EXPECT_FALSE(caller->isInvoking("goButton"));
}

TEST_F(Invokes, RepeatingFiresEachPeriodUntilCancelledByName) {
  caller->invokeRepeating("StartCounting", 0.2f, 0.2f, &Caller::StartCounting);
  caller->invoke("goButton", 10.0f, &Caller::goButton);
  // 1.1 s holds the calls due at 0.2, 0.4, 0.6, 0.8 and 1.0; the next is due at 1.2.
  frames(11);
  EXPECT_EQ(caller->ticks, 5);
  caller->cancelInvoke("StartCounting");
  frames(10);
  EXPECT_EQ(caller->ticks, 5);
  EXPECT_TRUE(caller->isInvoking("goButton")) << "cancelling one name leaves the others";
}

// Counts its calls in the test's own counter, which outlives the object.
struct Counted : Behaviour {
  int* calls = nullptr;
  void Count() { ++*calls; }
};

TEST_F(Invokes, DroppedWhenTheObjectIsDestroyed) {
  int keptCalls = 0;
  int destroyedCalls = 0;
  Counted* kept = nullptr;
  Counted* destroyed = nullptr;
  engine.build([&] {
    kept = &engine.createObject("Kept").addComponent<Counted>();
    destroyed = &engine.createObject("Destroyed").addComponent<Counted>();
  });
  kept->calls = &keptCalls;
  destroyed->calls = &destroyedCalls;
  kept->invoke("Count", 0.3f, &Counted::Count);
  destroyed->invoke("Count", 0.3f, &Counted::Count);
  // Destruction waits for the end of the first frame, at 0.1 s, which is still before the call is
  // due at 0.3.
  engine.destroy(destroyed->gameObject());
  frames(5);
  EXPECT_EQ(keptCalls, 1) << "the frames reach the delay";
  EXPECT_EQ(destroyedCalls, 0) << "a call that outlived its object";
}

}  // namespace
}  // namespace lh
