// Which behaviours a frame phase calls: only those whose class overrides its hook, kept in lists that
// follow enabling, disabling, starting and destruction, with the phase's snapshot rule unchanged.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/engine/engine.hpp"
#include "support/recorder.hpp"

namespace lh {
namespace {

using test::Journal;
using test::Recorder;

// Small behaviour types that override different hooks, in different ways, feed tests that read how
// many behaviours the engine lists for a hook. A behaviour enters a list once it has started, so
// the tests build a scene and step a frame before they expect a count above zero. The first two
// tests look at list sizes between frames; the last one changes behaviours in the middle of an
// update and compares the journal of calls that follows.
struct Idle : Behaviour {};
struct Updater : Behaviour {
  void update() override {}
};
struct LateBase : Behaviour {
  void lateUpdate() override {}
};
struct LateHeir : LateBase {};  // has the hook through its base
struct GuiAndFixed : Behaviour {
  void fixedUpdate() override {}
  void onGUI(const GuiEvent&) override {}
};

class PrivateUpdate : public Behaviour {
  void update() override {}  // the runtime cannot name it, so it calls it
};
// The second update makes &OverloadedUpdate::update ambiguous unless a type is given, so finding
// the override must not depend on that plain expression.
struct OverloadedUpdate : Behaviour {
  void update() override {}
  void update(int) {}
};

using Counts = std::array<std::size_t, kFrameHooks>;  // fixed update, update, late update, GUI

// The order here has to match that of Counts, as the arrays are compared place by place:
// GuiAndFixed gives {1, 0, 0, 1}.
Counts counts(const Engine& engine) {
  return {engine.behavioursWithHook(Hook::FixedUpdate), engine.behavioursWithHook(Hook::Update),
          engine.behavioursWithHook(Hook::LateUpdate), engine.behavioursWithHook(Hook::Gui)};
}

TEST(HookDispatch, APhaseListsOnlyTheStartedBehavioursWhoseClassHasItsHook) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> add;
    Counts listed;
  };
  const Case cases[] = {
      {"no hooks", [](GameObject& o) { o.addComponent<Idle>(); }, {0, 0, 0, 0}},
      {"update only", [](GameObject& o) { o.addComponent<Updater>(); }, {0, 1, 0, 0}},
      {"inherited from its base", [](GameObject& o) { o.addComponent<LateHeir>(); }, {0, 0, 1, 0}},
      {"two hooks", [](GameObject& o) { o.addComponent<GuiAndFixed>(); }, {1, 0, 0, 1}},
      {"every hook", [](GameObject& o) { o.addComponent<Recorder>(); }, {1, 1, 1, 1}},
      {"a private override", [](GameObject& o) { o.addComponent<PrivateUpdate>(); }, {0, 1, 0, 0}},
      {"an overloaded hook", [](GameObject& o) { o.addComponent<OverloadedUpdate>(); }, {0, 1, 0, 0}},
      {"not a behaviour", [](GameObject& o) { o.addComponent<Component>(); }, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    engine.build([&] { c.add(engine.createObject("O")); });
    EXPECT_EQ(counts(engine), (Counts{0, 0, 0, 0})) << "awake and enabled, not yet started";
    engine.step(Time::kFixedStep);
    EXPECT_EQ(counts(engine), c.listed);
  }
}

TEST(HookDispatch, TheListsFollowEnablingActivityAndDestruction) {
  Engine engine;
  GameObject* parent = nullptr;
  Updater* child = nullptr;
  engine.build([&] {
    parent = &engine.createObject("P");
    parent->addComponent<Updater>();
    child = &engine.createObject("C", parent).addComponent<Updater>();
  });
  const auto updaters = [&] { return engine.behavioursWithHook(Hook::Update); };
  engine.step(Time::kFixedStep);
  EXPECT_EQ(updaters(), 2u);
  child->setEnabled(false);
  EXPECT_EQ(updaters(), 1u);
  child->setEnabled(true);
  EXPECT_EQ(updaters(), 2u);
  parent->setActive(false);
  EXPECT_EQ(updaters(), 0u) << "hiding the parent hides the child";
  parent->setActive(true);
  EXPECT_EQ(updaters(), 2u);
  // The child's own switch goes off first, then the parent is hidden and shown. Showing brings
  // back the parent's updater but not the child's, so the count is 1 where the round trip above
  // gave 2.
  child->setEnabled(false);
  parent->setActive(false);
  parent->setActive(true);
  EXPECT_EQ(updaters(), 1u) << "showing the parent leaves a disabled child off";
  // Back to two listed, so that the 1 after destroy comes from the parent's updater leaving.
  child->setEnabled(true);
  engine.destroy(*parent);
  EXPECT_EQ(updaters(), 1u)
      << "the doomed object's own behaviour at once, its child's at the end of the frame";
  engine.step(Time::kFixedStep);
  EXPECT_EQ(updaters(), 0u);

  // A behaviour disabled before its first frame joins the list only once it has started.
  Updater* late = nullptr;
  engine.build([&] { late = &engine.createObject("Late").addComponent<Updater>(); });
  // The build has already woken and enabled it, but no frame has started it. Disabled, it sits out
  // the start phase of the next step; enabled after that step, it has to wait for another start
  // phase, so the count is 0 and then 1.
  late->setEnabled(false);
  engine.step(Time::kFixedStep);
  late->setEnabled(true);
  EXPECT_EQ(updaters(), 0u);
  engine.step(Time::kFixedStep);
  EXPECT_EQ(updaters(), 1u);
}

// Three started behaviours "a", "b" and "c" in a frozen frame (update and late update only); the
// behaviour `actor` does `act` during its update. Whoever is enabled again after the phase has
// passed its place waits for the next phase; whoever is disabled before its turn is skipped.
TEST(HookDispatch, EnablingAndDisablingDuringAPhaseKeepsTheSnapshotRule) {
  struct Case {
    const char* what;
    std::size_t actor;
    // Runs between frames and before the journal is cleared, so what it causes itself, such as
    // a.onDisable, is not expected in frame.
    std::function<void(std::array<Recorder*, 3>&)> before;
    std::function<void(std::array<Recorder*, 3>&)> act;
    Journal frame;
  };
  // A function that does nothing rather than an empty one: calling an empty std::function throws.
  const auto none = [](std::array<Recorder*, 3>&) {};
  const Case cases[] = {
      {"disabled later in the phase: skipped",
       0,
       none,
       [](auto& r) { r[2]->setEnabled(false); },
       {"a.update", "c.onDisable", "b.update", "a.lateUpdate", "b.lateUpdate"}},
      {"disabled and enabled again later in the phase: still called",
       0,
       none,
       [](auto& r) {
         // Both calls take effect at once, inside a's update, so c.onDisable and c.onEnable come
         // before b.update. The phase has not reached c yet, so c keeps its turn.
         r[2]->setEnabled(false);
         r[2]->setEnabled(true);
       },
       {"a.update", "c.onDisable", "c.onEnable", "b.update", "c.update", "a.lateUpdate", "b.lateUpdate",
        "c.lateUpdate"}},
      {"enabled again after its place: waits for the next phase",
       2,
       [](auto& r) { r[0]->setEnabled(false); },
       [](auto& r) { r[0]->setEnabled(true); },
       {"b.update", "c.update", "a.onEnable", "a.lateUpdate", "b.lateUpdate", "c.lateUpdate"}},
      {"its own object hidden: the phase goes on after it",
       1,
       none,
       [](auto& r) { r[1]->gameObject().setActive(false); },
       {"a.update", "b.update", "b.onDisable", "c.update", "a.lateUpdate", "c.lateUpdate"}},
      {"an earlier one destroyed: the phase goes on after the actor",
       2,
       none,
       [](auto& r) { r[0]->engine().destroy(r[0]->gameObject()); },
       {"a.update", "b.update", "c.update", "b.lateUpdate", "c.lateUpdate", "a.onDisable", "a.onDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    auto journal = std::make_shared<Journal>();
    std::array<Recorder*, 3> r{};
    engine.build([&] {
      for (std::size_t i = 0; i < 3; ++i) {
        r[i] = &engine.createObject(std::string(1, static_cast<char>('A' + i))).addComponent<Recorder>();
        r[i]->journal = journal;
        r[i]->label = std::string(1, static_cast<char>('a' + i));
      }
    });
    engine.step(Time::kFixedStep);
    // At scale 0 no scaled time passes, so the frame runs no fixed step and the expected journals
    // hold no fixedUpdate. Update and late update run all the same.
    engine.time().setTimeScale(0);
    c.before(r);
    journal->clear();
    bool done = false;
    // The function hears of other hooks too, hence the test of the name. The actor's own entry is
    // written before it runs: a.update stands ahead of c.onDisable.
    r[c.actor]->during = [&](const std::string& hook) {
      if (hook != "update" || done) return;
      done = true;
      c.act(r);
    };
    engine.step(Time::kFixedStep);
    EXPECT_EQ(*journal, c.frame);
  }
}

}  // namespace
}  // namespace lh
