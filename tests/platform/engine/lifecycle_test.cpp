// Hook order, activation, destruction and the failure boundary of the frame loop.
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "support/recorder.hpp"

namespace lh {
namespace {

using test::Journal;
using test::Recorder;

// Recorders write the hooks they receive into one shared journal, while the tests drive the engine
// through build, step, destroy and the app events and compare the exact sequence. Clearing the
// journal separates the set-up from the frame under test. What the engine logs goes to the capture
// sink, which is how a hook that throws is observed.
struct Lifecycle : ::testing::Test {
  Engine engine;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  Lifecycle() { engine.log().addSink(capture); }

  // Call it inside a build: the fields are set after addComponent, and the batch holds awake back
  // until it ends, so awake reports the field given here.
  Recorder& add(GameObject& go, std::string label, int field = 0) {
    auto& r = go.addComponent<Recorder>();
    r.journal = journal;
    r.label = std::move(label);
    r.field = field;
    return r;
  }
};

TEST_F(Lifecycle, BuiltSceneWakesInCreationOrderWithFieldsSetAndStartsBeforeFirstUpdate) {
  engine.build([&] {
    add(engine.createObject("A"), "a", 7);
    auto& hidden = engine.createObject("Hidden");
    // Still inactive when the batch ends, so h does not wake and leaves no entry in the journals
    // below.
    hidden.setActive(false);
    add(hidden, "h");
    add(engine.createObject("B"), "b", 9);
  });
  EXPECT_EQ(*journal, (Journal{"a.awake(field=7)", "a.onEnable", "b.awake(field=9)", "b.onEnable"}));
  journal->clear();
  engine.step(1.0 / 60);
  EXPECT_EQ(*journal, (Journal{"a.start", "b.start", "a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update",
                               "a.lateUpdate", "b.lateUpdate"}));
  journal->clear();
  engine.step(1.0 / 60);
  EXPECT_EQ(*journal, (Journal{"a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update", "a.lateUpdate",
                               "b.lateUpdate"}));
}

TEST_F(Lifecycle, ComponentsAddedToLiveObjectsWakeAfterTheirFieldsAreSet) {
  GameObject& live = engine.createObject("Live");
  engine.build([&] {
    Recorder& r = add(live, "late");
    EXPECT_TRUE(journal->empty()) << "inside a batch nothing wakes yet";
    r.field = 5;
  });
  EXPECT_EQ(*journal, (Journal{"late.awake(field=5)", "late.onEnable"}));
}

TEST_F(Lifecycle, ActivationWakesOnceAndDeactivationDisables) {
  GameObject* parent = nullptr;
  engine.build([&] {
    parent = &engine.createObject("P");
    parent->setActive(false);
    add(engine.createObject("C", parent), "c");
  });
  EXPECT_TRUE(journal->empty());
  EXPECT_FALSE(engine.find("P/C")->activeInHierarchy());
  parent->setActive(true);
  parent->setActive(false);
  // c woke at the first showing, so this one gives onEnable alone.
  parent->setActive(true);
  EXPECT_EQ(*journal, (Journal{"c.awake(field=0)", "c.onEnable", "c.onDisable", "c.onEnable"}));
  EXPECT_TRUE(engine.find("P/C")->activeInHierarchy());
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
  Ref<Recorder> ref;
  engine.build([&] { ref = add(engine.createObject("A"), "a"); });
  engine.step(0.016);
  journal->clear();
  engine.destroy(ref->gameObject());
  EXPECT_TRUE(ref.valid());
  // The object is gone at the end of this step. Until then it takes no more frame hooks, which is
  // why the journal has no update before onDisable.
  engine.step(0.016);
  EXPECT_EQ(*journal, (Journal{"a.onDisable", "a.onDestroy"}));
  EXPECT_FALSE(ref.valid());
  EXPECT_THROW(ref.get(), MissingReference);
  EXPECT_EQ(engine.find("A"), nullptr);
}

struct Broken : Behaviour {
  Ref<GameObject> target;
  std::shared_ptr<Journal> journal;
  void update() override {
    journal->push_back("before");
    // The test leaves target unset, so the arrow throws here and "after" is not reached.
    target->setActive(false);
    journal->push_back("after");
  }
};

TEST_F(Lifecycle, MissingReferenceStopsOnlyItsOwnStepAndIsLogged) {
  engine.build([&] {
    auto& b = engine.createObject("Broken").addComponent<Broken>();
    b.journal = journal;
    add(engine.createObject("Next"), "next");
  });
  engine.step(0.016);
  engine.step(0.016);
  // Two entries for two frames: a throw does not switch the behaviour off. "Next" was created
  // after "Broken", so its two updates show that the phase carries on past the failure.
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "before"), 2);
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "after"), 0);
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "next.update"), 2);
  EXPECT_TRUE(capture->contains("missing reference in update of Broken on Broken: reference not set"));
}

TEST_F(Lifecycle, AppEventsReachEveryActiveBehaviour) {
  engine.build([&] {
    add(engine.createObject("A"), "a");
    auto& off = engine.createObject("Off");
    off.setActive(false);
    add(off, "off");
  });
  journal->clear();
  // No frame has run yet, so these events reach a behaviour that is awake but not started.
  engine.appPause(true);
  engine.appFocus(false);
  engine.appQuit();
  EXPECT_EQ(*journal, (Journal{"a.pause", "a.blur", "a.quit"}));
}

TEST_F(Lifecycle, TimeScaleScalesDeltaAndALongFrameCountsWhole) {
  engine.step(0.02);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.02f);
  engine.time().setTimeScale(0);
  engine.step(0.02);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.02f);
  engine.time().setTimeScale(1);
  engine.step(5.0);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 5.0f);
  // Scaled time adds 0.02, 0 and 5; the real clock below also counts the frozen frame, hence 5.04.
  // The five-second frame is not cut short in either.
  EXPECT_NEAR(engine.time().time(), 5.02, 1e-9);
  EXPECT_NEAR(engine.time().realtimeSinceStartup(), 5.04, 1e-9);
}

TEST_F(Lifecycle, FrameEndHooksRunAfterTheFramesDestructionsEveryFrame) {
  Ref<Recorder> ref;
  engine.build([&] { ref = add(engine.createObject("A"), "a"); });
  engine.addFrameEndHook([&] { journal->push_back("frame end"); });
  engine.step(0.016);
  // Drops the first frame's entries, its own "frame end" included, so the two expected ones belong
  // to the two steps below. The second of those has nothing to destroy.
  journal->clear();
  engine.destroy(ref->gameObject());
  engine.step(0.016);
  engine.step(0.016);
  EXPECT_EQ(*journal, (Journal{"a.onDisable", "a.onDestroy", "frame end", "frame end"}));
}

}  // namespace
}  // namespace lh
