// The wiring check after a scene build: each unset required reference named with its object's path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/references.hpp"

namespace lh {
namespace {

// Builds small scenes with required and optional references left set or unset, then compares the
// error lines logged once the scene is built. A behaviour lists its references in references(),
// and the expected lines follow that order. The fixture's capture sink gathers the log, from which
// wiringErrors() picks the lines to compare.
struct Wired : Behaviour {
  Ref<GameObject> target;
  Ref<GameObject> panel;
  Ref<GameObject> spare;
  std::vector<Ref<GameObject>> waypoints;
  std::vector<Ref<GameObject>> trucks;
  std::vector<Ref<GameObject>> extras;

  // Required lists are held to more than single references: an empty one is reported by name, an
  // unset entry by its index.
  void references(ReferenceVisitor& v) const override {
    v.required("target", target);
    v.required("panel", panel);
    v.optional("spare", spare);
    v.required("waypoints", waypoints);
    v.required("trucks", trucks);
    v.optional("extras", extras);
  }
};

// Survives the switch; what it points at goes with the first scene.
struct Lasting : Behaviour {
  Ref<GameObject> screen;
  void awake() override { engine().dontDestroyOnLoad(gameObject()); }
  void references(ReferenceVisitor& v) const override { v.required("screen", screen); }
};

struct WiringCheck : ::testing::Test {
  Engine engine;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();

  // The sink has to be attached before start(), which builds the first scene and logs its wiring
  // errors.
  WiringCheck() { engine.log().addSink(capture); }
  std::vector<std::string> wiringErrors() const {
    std::vector<std::string> lines;
    for (const LogLine& line : capture->lines())
      if (line.text.starts_with("scene wiring: ")) {
        // Checked here so that each wiring line a test collects is also known to be at error
        // level.
        EXPECT_EQ(line.level, LogLevel::Error) << line.text;
        lines.push_back(line.text);
      }
    return lines;
  }
};

TEST_F(WiringCheck, NamesEachUnsetRequiredReferenceWithSceneAndObjectPathAndSkipsTheRest) {
  engine.scenes().registerScene("Yard", 0, [](Engine& e) {
    GameObject& canvas = e.createObject("Canvas");
    GameObject& panel = e.createObject("Panel", &canvas);
    panel.setActive(false);  // hidden objects are wired too
    auto& wired = panel.addComponent<Wired>();
    wired.panel = panel;
    // Entry 0 is set and entry 1 is not, so only waypoints[1] is reported; target and trucks stay
    // untouched and panel is set.
    wired.waypoints = {Ref<GameObject>(canvas), Ref<GameObject>()};
    // Leaves only the optional spare and extras unset, so it must add no line.
    auto& complete = e.createObject("Complete").addComponent<Wired>();
    complete.target = canvas;
    complete.panel = canvas;
    complete.waypoints = {Ref<GameObject>(canvas)};
    complete.trucks = {Ref<GameObject>(canvas)};
  });
  engine.start();
  EXPECT_EQ(wiringErrors(), (std::vector<std::string>{
                                "scene wiring: Yard/Canvas/Panel: Wired.target is not set",
                                "scene wiring: Yard/Canvas/Panel: Wired.waypoints[1] is not set",
                                "scene wiring: Yard/Canvas/Panel: Wired.trucks is not set",
                            }));
}

TEST_F(WiringCheck, ObjectsKeptFromAnEarlierSceneAreNotCheckedAgain) {
  engine.scenes().registerScene("Menu", 0, [](Engine& e) {
    GameObject& screen = e.createObject("Screen");
    // awake() keeps this object through the switch but not Screen, so its required reference
    // points at nothing once Game runs. A second check of it would log an error.
    e.createObject("Keeper").addComponent<Lasting>().screen = screen;
  });
  engine.scenes().registerScene("Game", 1, [](Engine& e) { e.createObject("Road"); });
  engine.start();
  engine.scenes().loadScene("Game");
  engine.step(1.0 / 60);
  ASSERT_EQ(engine.scenes().activeScene().name, "Game");
  ASSERT_NE(engine.find("Keeper"), nullptr);
  EXPECT_EQ(engine.find("Screen"), nullptr);
  EXPECT_EQ(wiringErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace lh
