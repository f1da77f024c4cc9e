// Trigger zones on real Bullet: enter, stay and exit on both sides with tags; sensors, failures, leaving.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/physics_scene.hpp"

namespace lh {
namespace {

using test::TriggerProbe;

// Counts the enter, stay and exit messages that probes receive on the zone and on the body
// crossing it. The first step of an overlap sends an enter and a stay together, each further step
// sends one stay, and the step that finds the two apart sends an exit without a stay. A body
// inside for 300 frames therefore gives exactly 1 enter and 300 stays. The tags a probe collects
// show who it heard from.
class TriggerTest : public test::PhysicsScene {
 protected:
  static bool only(const std::vector<std::string>& tags, const std::string& tag) {
    // all_of is true for an empty list, so without the first test a probe that heard nothing would
    // pass.
    return !tags.empty() &&
           std::all_of(tags.begin(), tags.end(), [&](const std::string& t) { return t == tag; });
  }
};

TEST_F(TriggerTest, ABodyFallingThroughEntersStaysAndExitsOnBothSides) {
  ground();
  // The new variable hides the fixture's function of the same name, even in its own initializer,
  // so the call needs this->.
  TriggerProbe& zone = this->zone("Fuel", "Fuel", {0, 4, 0}, {4, 2, 4});
  BoxCollider& crate = box("Crate", {0, 9, 0}, glm::vec3(1.0f), 10.0f, "Crate");
  TriggerProbe& crateProbe = probeOn(crate);
  int insideSteps = 0;
  for (int i = 0; i < 180; ++i) {
    frames(1);
    const float bottom = crate.transform().position().y - 0.5f;
    const float top = bottom + 1.0f;
    // The zone is 2 m high around y = 4 and so spans 3 to 5. The crate counts as inside while its
    // bottom is below 5 and its top above 3. The check below allows 2 steps of difference, since
    // Bullet may see the overlap begin or end a step away from this count.
    if (bottom < 5.0f && top > 3.0f) ++insideSteps;
  }
  EXPECT_EQ(zone.enters, 1);
  EXPECT_EQ(zone.exits, 1);
  EXPECT_NEAR(zone.stays, insideSteps, 2) << "a stay in every step of the overlap";
  EXPECT_EQ(crateProbe.enters, 1);
  EXPECT_EQ(crateProbe.stays, zone.stays);
  EXPECT_EQ(crateProbe.exits, 1);
  EXPECT_TRUE(only(zone.tags, "Crate"));
  EXPECT_TRUE(only(crateProbe.tags, "Fuel"));
}

TEST_F(TriggerTest, ABodyAtRestInsideKeepsStayingAndStaticBodiesNeverCount) {
  ground();
  TriggerProbe& zone = this->zone("Pad", "Fuel", {0, 0.5f, 0}, {6, 3, 6});
  BoxCollider& crate = box("Crate", {1, 0.5f, 1}, glm::vec3(1.0f), 10.0f, "Crate");
  box("Wall", {-1, 1, -1}, {1, 2, 1}, 0.0f, "Wall");
  frames(300);  // long enough for the crate to fall asleep
  EXPECT_EQ(zone.enters, 1);
  EXPECT_EQ(zone.exits, 0);
  EXPECT_EQ(zone.stays, 300);
  EXPECT_TRUE(only(zone.tags, "Crate")) << "the ground and the wall stand in the zone but never move";
  crate.transform().setPosition({20, 0.5f, 0});
  frames(2);
  EXPECT_EQ(zone.exits, 1);
  EXPECT_EQ(zone.stays, 300);
}

TEST_F(TriggerTest, ASensorCarriedByABodyMovesWithItAndIgnoresItsCarrier) {
  ground();
  BoxCollider& crate = box("Crate", {0, 0.5f, 0}, glm::vec3(1.0f), 10.0f, "Crate");
  box("Ball", {10, 0.5f, 0}, glm::vec3(1.0f), 10.0f, "Ball");
  TriggerProbe* sensor = nullptr;
  engine.build([&] {
    GameObject& o = engine.createObject("Sensor", &crate.gameObject());
    o.setTag("Sensor");
    auto& c = o.addComponent<BoxCollider>();
    // The sensor reaches 1.5 m from its centre, so its carrier lies wholly inside it, while the
    // ball 10 m away is out of reach until the crate moves to x = 8.
    c.size = glm::vec3(3.0f);
    c.isTrigger = true;
    sensor = &o.addComponent<TriggerProbe>();
  });
  frames(10);
  EXPECT_EQ(sensor->enters, 0) << "the crate that carries it does not count";
  crate.transform().setPosition({8, 0.5f, 0});
  frames(3);
  EXPECT_EQ(sensor->enters, 1);
  EXPECT_TRUE(only(sensor->tags, "Ball"));
}

TEST_F(TriggerTest, AFailingScriptIsLoggedAndTheOthersStillHear) {
  ground();
  TriggerProbe& failing = zone("Fuel", "Fuel", {0, 0.5f, 0}, {4, 2, 4});
  // A second probe on the same object shows that the exception stops neither its neighbour nor the
  // probe on the crate.
  TriggerProbe& second = probeOn(failing);
  failing.throwOnStay = true;
  BoxCollider& crate = box("Crate", {0, 0.5f, 0}, glm::vec3(1.0f), 10.0f, "Crate");
  TriggerProbe& crateProbe = probeOn(crate);
  frames(10);
  EXPECT_TRUE(logged("error in onTriggerStay of TriggerProbe on Fuel: probe fails on purpose"));
  EXPECT_EQ(second.stays, 10);
  EXPECT_EQ(crateProbe.stays, 10);
  EXPECT_EQ(failing.enters, 1);
}

TEST_F(TriggerTest, ABodyThatLeavesTheWorldInsideSendsNoExitAndEntersAgainWhenBack) {
  ground();
  TriggerProbe& zone = this->zone("Fuel", "Fuel", {0, 0.5f, 0}, {4, 2, 4});
  BoxCollider& crate = box("Crate", {0, 0.5f, 0}, glm::vec3(1.0f), 10.0f, "Crate");
  TriggerProbe& crateProbe = probeOn(crate);
  frames(5);
  // Hiding the crate takes its body out of the world, which ends the overlap silently: the stays
  // stop at 5 and no exit follows. The pair is forgotten as well, so the return counts as a new
  // enter.
  crate.gameObject().setActive(false);
  frames(5);
  EXPECT_EQ(zone.enters, 1);
  EXPECT_EQ(zone.stays, 5);
  EXPECT_EQ(zone.exits, 0);
  crate.gameObject().setActive(true);
  frames(1);
  EXPECT_EQ(zone.enters, 2);
  EXPECT_EQ(crateProbe.enters, 2);

  // A zone that hides what enters it: the hidden side hears nothing more, and nothing breaks.
  zone.hideOtherOnEnter = true;
  // The crate must spend a step outside first, or coming back would only continue the old overlap
  // and send no enter.
  crate.transform().setPosition({20, 0.5f, 0});
  frames(1);
  crate.transform().setPosition({0, 0.5f, 0});
  frames(1);
  EXPECT_EQ(zone.enters, 3);
  EXPECT_FALSE(crate.gameObject().activeSelf());
  // The zone's probe hid the crate before the crate's own message was due, so this count stays at
  // 2.
  EXPECT_EQ(crateProbe.enters, 2);
  engine.destroy(zone.gameObject());
  frames(3);
  // The zone is destroyed and the crate hidden, which leaves the ground.
  EXPECT_EQ(world.bodyCount(), 1u);
}

}  // namespace
}  // namespace lh
