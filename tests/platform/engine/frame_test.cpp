// The frame as a whole: every phase of one frame in order, the snapshot each phase runs over, and
// the fixed steps a frame runs for its length and the time scale.
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "support/recorder.hpp"

namespace lh {
namespace {

using test::Journal;
using test::Recorder;

constexpr double kTwoSteps = 2 * Time::kFixedStep;

struct Frame : ::testing::Test {
  Engine engine;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();

  Recorder& add(GameObject& go, std::string label) {
    auto& r = go.addComponent<Recorder>();
    r.journal = journal;
    r.label = std::move(label);
    return r;
  }
  void note(std::string entry) { journal->push_back(std::move(entry)); }
};

TEST_F(Frame, OneFrameRunsEveryPhaseInOrder) {
  Recorder* a = nullptr;
  GameObject* doomed = nullptr;
  engine.scenes().registerScene("Next", 1, [&](Engine& e) { add(e.createObject("N"), "n"); });
  engine.build([&] {
    a = &add(engine.createObject("A"), "a");
    doomed = &engine.createObject("D");
    add(*doomed, "d");
  });
  a->routineAfter(0.01);
  a->invokeAfter(0.01f);
  engine.addFrameStartHook([&](double seconds) {
    EXPECT_EQ(seconds, Time::kFixedStep);
    note("frameStartHook(frame=" + std::to_string(engine.time().frameCount()) + ")");
  });
  engine.addPoller([&] { note("poll(frame=" + std::to_string(engine.time().frameCount()) + ")"); });
  engine.mainThread().post([&] { note("event"); });
  engine.queueInput([&] { note("input"); });
  engine.addFixedStepHook([&](double stepSeconds) {
    EXPECT_DOUBLE_EQ(stepSeconds, Time::kFixedStep);
    note("fixedStepHook");
  });
  engine.input().pushGuiEvent({});
  engine.destroy(*doomed);
  engine.scenes().loadScene("Next");
  engine.addFrameEndHook([&] {
    note("frameEndHook(scene=" + engine.scenes().activeScene().name +
         (engine.find("D") ? ", D still there)" : ")"));
  });
  journal->clear();

  engine.step(Time::kFixedStep);

  EXPECT_EQ(*journal, (Journal{
                          "frameStartHook(frame=0)",  // before time advances,
                          "poll(frame=1)",            // then the pollers
                          "event",
                          "a.start",  // a press finds the behaviours that were there before it
                          "input",
                          "a.fixedUpdate",
                          "fixedStepHook",
                          "a.update",
                          "a.routine",
                          "a.invoke",
                          "a.lateUpdate",
                          "a.onGUI",
                          "d.onDisable",  // end of frame: destruction,
                          "d.onDestroy",
                          "a.onDisable",  // then the scene switch,
                          "a.onDestroy",
                          "n.awake(field=0)",
                          "n.onEnable",
                          "frameEndHook(scene=Next)",  // then the frame-end hooks
                      }));
}

TEST_F(Frame, HooksHearOfLabelledInputsAndAppEventsAsTheyAreMade) {
  engine.addQueuedInputHook([&](const std::string& label) { note("queued " + label); });
  engine.addAppEventHook([&](Engine::AppEvent event, bool on) {
    note(std::string(event == Engine::AppEvent::Pause ? "pause " : "focus ") + (on ? "on" : "off"));
  });
  engine.queueInput([&] { note("unlabelled runs"); });
  engine.queueInput([&] { note("click runs"); }, "Canvas/Play");
  engine.appPause(true);
  engine.appFocus(false);
  engine.step(Time::kFixedStep);
  EXPECT_EQ(*journal,
            (Journal{"queued Canvas/Play", "pause on", "focus off", "unlabelled runs", "click runs"}));
}

struct SnapshotCase {
  const char* phase;  // the hook of "a" during which "b" is added or destroyed
  Journal frame;      // what the frame of the change records
};

// Two started behaviours "a" and "b" in a frame of two fixed steps; "b" is destroyed during the
// first of a's hooks named `phase`: it takes no hook after that, and goes at the end of the frame.
TEST_F(Frame, BehaviourDestroyedDuringAPhaseIsSkippedFromThenOn) {
  const SnapshotCase cases[] = {
      {"fixedUpdate",
       {"a.fixedUpdate", "a.fixedUpdate", "a.update", "a.lateUpdate", "a.onGUI", "b.onDisable",
        "b.onDestroy"}},
      {"update",
       {"a.fixedUpdate", "b.fixedUpdate", "a.fixedUpdate", "b.fixedUpdate", "a.update", "a.lateUpdate",
        "a.onGUI", "b.onDisable", "b.onDestroy"}},
      {"lateUpdate",
       {"a.fixedUpdate", "b.fixedUpdate", "a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update",
        "a.lateUpdate", "a.onGUI", "b.onDisable", "b.onDestroy"}},
      {"onGUI",
       {"a.fixedUpdate", "b.fixedUpdate", "a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update",
        "a.lateUpdate", "b.lateUpdate", "a.onGUI", "b.onDisable", "b.onDestroy"}},
  };
  for (const SnapshotCase& c : cases) {
    SCOPED_TRACE(c.phase);
    Engine fresh;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    fresh.build([&] {
      a = &add(fresh.createObject("A"), "a");
      b = &add(fresh.createObject("B"), "b");
    });
    fresh.step(kTwoSteps);
    journal->clear();
    bool done = false;
    a->during = [&](const std::string& hook) {
      if (hook != c.phase || done) return;
      done = true;
      fresh.destroy(b->gameObject());
    };
    fresh.input().pushGuiEvent({});
    fresh.step(kTwoSteps);
    EXPECT_EQ(*journal, c.frame);
    EXPECT_EQ(fresh.find("B"), nullptr);
  }
}

// "late" is created during the first of a's hooks named `phase`: it wakes at once, takes no
// other hook in that frame, and starts at the start phase of the next one.
TEST_F(Frame, BehaviourAddedDuringAPhaseStartsInTheNextFrame) {
  const SnapshotCase cases[] = {
      {"fixedUpdate",
       {"a.fixedUpdate", "late.awake(field=0)", "late.onEnable", "a.fixedUpdate", "a.update", "a.lateUpdate",
        "a.onGUI"}},
      {"update",
       {"a.fixedUpdate", "a.fixedUpdate", "a.update", "late.awake(field=0)", "late.onEnable", "a.lateUpdate",
        "a.onGUI"}},
      {"lateUpdate",
       {"a.fixedUpdate", "a.fixedUpdate", "a.update", "a.lateUpdate", "late.awake(field=0)", "late.onEnable",
        "a.onGUI"}},
      {"onGUI",
       {"a.fixedUpdate", "a.fixedUpdate", "a.update", "a.lateUpdate", "a.onGUI", "late.awake(field=0)",
        "late.onEnable"}},
  };
  const Journal nextFrame = {"late.start",    "a.fixedUpdate",    "late.fixedUpdate",
                             "a.fixedUpdate", "late.fixedUpdate", "a.update",
                             "late.update",   "a.lateUpdate",     "late.lateUpdate"};
  for (const SnapshotCase& c : cases) {
    SCOPED_TRACE(c.phase);
    Engine fresh;
    Recorder* a = nullptr;
    fresh.build([&] { a = &add(fresh.createObject("A"), "a"); });
    fresh.step(kTwoSteps);
    journal->clear();
    bool done = false;
    a->during = [&](const std::string& hook) {
      if (hook != c.phase || done) return;
      done = true;
      fresh.build([&] { add(fresh.createObject("Late"), "late"); });
    };
    fresh.input().pushGuiEvent({});
    fresh.step(kTwoSteps);
    EXPECT_EQ(*journal, c.frame);
    journal->clear();
    fresh.step(kTwoSteps);
    EXPECT_EQ(*journal, nextFrame);
  }
}

struct StepCounter : Behaviour {
  int fixedUpdates = 0;
  void fixedUpdate() override { ++fixedUpdates; }
};

TEST_F(Frame, FixedStepsFollowScaledTimeAtSixtyHertzForTheWholeFrame) {
  struct Case {
    const char* what;
    float timeScale;
    std::vector<double> frames;  // real seconds of each frame
    std::vector<int> steps;      // fixed steps each frame runs
  };
  const double f = Time::kFixedStep;
  const Case cases[] = {
      {"60 Hz frames: one step each", 1, {f, f, f, f}, {1, 1, 1, 1}},
      {"120 Hz frames: every other", 1, {f / 2, f / 2, f / 2, f / 2}, {0, 1, 0, 1}},
      {"30 Hz frames: two each", 1, {2 * f, 2 * f, 2 * f}, {2, 2, 2}},
      {"uneven frames carry the remainder", 1, {0.01, 0.01, 0.05}, {0, 1, 3}},
      {"half speed", 0.5f, {f, f, f, f}, {0, 1, 0, 1}},
      {"frozen: none", 0, {f, 0.1, 0.3}, {0, 0, 0}},
      {"a frame of a quarter second: all fifteen", 1, {0.25, f}, {15, 1}},
      {"a frame of a second: sixty, nothing owed after", 1, {1.0, f}, {60, 1}},
      {"five seconds at half speed", 0.5f, {5.0, f}, {150, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine fresh;
    StepCounter* counter = nullptr;
    fresh.build([&] { counter = &fresh.createObject("C").addComponent<StepCounter>(); });
    int hookRuns = 0;
    fresh.addFixedStepHook([&](double) { ++hookRuns; });
    fresh.time().setTimeScale(c.timeScale);
    std::vector<int> seen;
    for (double frame : c.frames) {
      const int before = hookRuns;
      fresh.step(frame);
      seen.push_back(hookRuns - before);
    }
    EXPECT_EQ(seen, c.steps);
    EXPECT_EQ(counter->fixedUpdates, hookRuns);
  }
}

TEST_F(Frame, EveryFrameOfAWholeNumberOfStepsRunsExactlyThatMany) {
  // The scaled clock is a sum of frame lengths; its rounding must never move a step to the next frame.
  for (const int perFrame : {1, 3}) {
    SCOPED_TRACE(perFrame);
    Engine fresh;
    int steps = 0;
    fresh.addFixedStepHook([&](double) { ++steps; });
    int unevenFrames = 0;
    for (int i = 0; i < 1000; ++i) {
      const int before = steps;
      fresh.step(perFrame / 60.0);
      if (steps - before != perFrame) ++unevenFrames;
    }
    EXPECT_EQ(unevenFrames, 0);
  }
}

// While something covers the game (a full-screen ad), the game stands still: its clocks, events,
// input, starts, physics, behaviours, routines, invokes and scene loads wait; the real clock, the
// cover's own work, the pollers and the frame-end hooks go on.
TEST_F(Frame, ACoveredGameStandsStillWhileTheCoversOwnWorkGoesOn) {
  Recorder* a = nullptr;
  engine.scenes().registerScene("Next", 1, [&](Engine& e) { add(e.createObject("N"), "n"); });
  engine.build([&] { a = &add(engine.createObject("A"), "a"); });
  engine.step(Time::kFixedStep);
  MainThreadQueue& queue = engine.mainThread();
  queue.cover();
  a->routineAfter(0.01);
  a->invokeAfter(0.01f);
  const auto load = engine.scenes().loadSceneAsync("Next");
  engine.addFrameStartHook([&](double) { note("frameStartHook"); });
  engine.addPoller([&] { note("poll"); });
  engine.addFixedStepHook([&](double) { note("fixedStepHook"); });
  engine.addFrameEndHook([&] { note("frameEndHook"); });
  queue.post([&] { note("event"); });
  queue.postWhileCovered([&] { note("cover's work"); }, 0.04);
  engine.queueInput([&] { note("input"); });
  engine.input().pushGuiEvent({});
  const double before = engine.time().time();
  const auto frames = engine.time().frameCount();
  journal->clear();

  for (int i = 0; i < 6; ++i) engine.step(Time::kFixedStep);
  EXPECT_EQ(*journal, (Journal{"frameStartHook", "poll", "frameEndHook", "frameStartHook", "poll",
                               "frameEndHook", "frameStartHook", "cover's work", "poll", "frameEndHook",
                               "frameStartHook", "poll", "frameEndHook", "frameStartHook", "poll",
                               "frameEndHook", "frameStartHook", "poll", "frameEndHook"}));
  EXPECT_EQ(engine.time().time(), before);
  EXPECT_EQ(engine.time().unscaledTime(), before);
  EXPECT_EQ(engine.time().frameCount(), frames);
  EXPECT_EQ(engine.time().deltaTime(), 0.0f);
  EXPECT_NEAR(engine.time().realtimeSinceStartup(), 7 * Time::kFixedStep, 1e-12);
  EXPECT_EQ(load->progress(), 0.0f);
  EXPECT_EQ(engine.scenes().activeScene().name, "");

  // Uncovered by its own work, the frame runs whole; what waited comes in it.
  queue.postWhileCovered([&] { queue.uncover(); }, 0.0);
  journal->clear();
  engine.step(Time::kFixedStep);
  EXPECT_EQ(*journal,
            (Journal{"frameStartHook", "poll", "event", "input", "a.fixedUpdate", "fixedStepHook", "a.update",
                     "a.routine", "a.invoke", "a.lateUpdate", "a.onGUI", "frameEndHook"}));
  EXPECT_GT(load->progress(), 0.0f);
  EXPECT_DOUBLE_EQ(engine.time().time(), before + Time::kFixedStep);
  EXPECT_EQ(engine.time().frameCount(), frames + 1);
}

TEST_F(Frame, FailingHooksAreLoggedAndTheOthersStillRun) {
  auto capture = std::make_shared<CaptureSink>();
  engine.log().addSink(capture);
  int fixed = 0;
  int ends = 0;
  engine.addFixedStepHook([](double) { throw std::runtime_error("world lost"); });
  engine.addFixedStepHook([&](double) { ++fixed; });
  engine.addFrameEndHook([] { throw std::runtime_error("flush failed"); });
  engine.addFrameEndHook([&] { ++ends; });
  engine.step(Time::kFixedStep);
  EXPECT_EQ(fixed, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(capture->contains("error in fixed step hook of engine: world lost"));
  EXPECT_TRUE(capture->contains("error in frame-end hook of engine: flush failed"));
}

}  // namespace
}  // namespace lh
