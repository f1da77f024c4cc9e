// Routines: first step at once, scaled and real waits, operation waits, stop by name, owner death.
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

namespace lh {
namespace {

// Runs coroutines on a behaviour and steps the engine by fixed frames to see which step has run
// when. Each routine appends to Walker's steps, so the tests read progress from that list and from
// the engine's count of live routines. The fixture creates one Walker through build(), not through
// a registered scene.
struct Walker : Behaviour {
  std::vector<std::string> steps;
  // Has to be set before awaitLoad() is started, since a routine runs at once up to its first
  // wait.
  std::shared_ptr<SceneLoad> load;
  Routine twoWaits() {
    steps.push_back("begin");
    co_await seconds(1.0);
    steps.push_back("after 1s");
    co_await nextFrame();
    steps.push_back("next frame");
  }
  Routine realWait() {
    co_await realSeconds(0.5);
    steps.push_back("real");
  }
  Routine awaitLoad() {
    co_await load;
    steps.push_back("loaded");
  }
  Routine throwing() {
    steps.push_back("step1");
    co_await nextFrame();
    throw std::runtime_error("boom");
  }
};

struct Routines : ::testing::Test {
  Engine engine;
  Walker* walker = nullptr;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  Routines() {
    engine.log().addSink(capture);
    engine.scenes().registerScene("Next", 1, [](Engine& e) { e.createObject("X"); });
    engine.build([&] { walker = &engine.createObject("W").addComponent<Walker>(); });
  }
  void frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
};

TEST_F(Routines, RunAtOnceToFirstWaitThenOnScaledTime) {
  walker->startRoutine("Walk", walker->twoWaits());
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"begin"}));
  frames(9);
  EXPECT_EQ(walker->steps.size(), 1u);
  // The wait must end in the 11th frame, not the 10th: a frame sooner and the step after
  // nextFrame() would already be a third entry.
  frames(2);
  EXPECT_EQ(walker->steps.size(), 2u);
  frames(1);
  EXPECT_EQ(walker->steps.back(), "next frame");
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroButRealWaitsRun) {
  walker->startRoutine("Walk", walker->twoWaits());
  walker->startRoutine("Real", walker->realWait());
  // Both routines are already waiting. In 30 frames 3 s of real time pass and no scaled time, so
  // only the 0.5 s real wait ends.
  engine.time().setTimeScale(0);
  frames(30);
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"begin", "real"}));
  engine.time().setTimeScale(1);
  frames(11);
  EXPECT_EQ(walker->steps.back(), "after 1s");
}

TEST_F(Routines, StopByNameAndDeathWithTheObject) {
  walker->startRoutine("Walk", walker->twoWaits());
  walker->startRoutine("Other", walker->twoWaits());
  walker->stopRoutines("Walk");
  EXPECT_EQ(engine.routines().count(), 1u);
  walker->gameObject().setActive(false);
  EXPECT_EQ(engine.routines().count(), 0u) << "deactivation ends routines";
  walker->gameObject().setActive(true);
  walker->startRoutine("Walk", walker->twoWaits());
  // Destroyed while its routine waits; the count is read after a frame has passed.
  engine.destroy(walker->gameObject());
  frames(1);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, AwaitsAnOperationAndLogsAThrowingStep) {
  // Without this the switch to Next would destroy W, and with it the routine waiting for the load.
  engine.dontDestroyOnLoad(walker->gameObject());
  walker->load = engine.scenes().loadSceneAsync("Next");
  walker->startRoutine("Load", walker->awaitLoad());
  walker->startRoutine("Throw", walker->throwing());
  frames(1);
  EXPECT_TRUE(capture->contains("error in routine of Walker on W: boom"));
  frames(2);
  EXPECT_EQ(std::count(walker->steps.begin(), walker->steps.end(), "loaded"), 0);
  frames(1);
  EXPECT_EQ(std::count(walker->steps.begin(), walker->steps.end(), "loaded"), 1);
  EXPECT_EQ(engine.scenes().activeScene().name, "Next");
}

}  // namespace
}  // namespace lh
