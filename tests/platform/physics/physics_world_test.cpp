// Bodies on real Bullet: resting on each ground, freezing, placement, leaving, and what the world refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/physics_scene.hpp"

namespace lh {
namespace {

using test::expectNear;

// Places bodies through the scene fixture, advances the engine with frames(n), and then reads
// transforms, velocities, the body count and the log to see what the world did. One frame here
// makes one physics step of 1/60 s, so frame counts convert directly to time. Most expected
// heights follow from a ground surface at y = 0 and boxes 1 m high, whose centres rest at 0.5.
// Scripts act on a body through its transform, its velocity setters or the active flag of its
// object, and the effect is checked after the next frames.
class PhysicsWorldTest : public test::PhysicsScene {};

struct GroundCase {
  test::Ground kind;
  float drift;  // metres the landing box may slide: a plane builds its contacts over a few steps
};

// The scene fixture is already a googletest fixture, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base and make the class
// ambiguous.
class GroundTest : public test::PhysicsScene, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTest, ABoxFallsAndRestsOnIt) {
  ground(GetParam().kind);
  BoxCollider& crate = box("Crate", {3, 6, -2});
  // Half a second of free fall covers about 1.2 m, which takes the crate from 6 to about 4.8 at
  // nearly 5 m/s. It lands after roughly 64 frames, so the 150 that follow leave it close to two
  // seconds to settle.
  frames(30);
  EXPECT_LT(crate.transform().position().y, 5.0f) << "falls";
  EXPECT_LT(crate.velocity().y, -1.0f);
  frames(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  // Measures the horizontal distance from the start at x = 3, z = -2; adding 2 to z subtracts that
  // start.
  EXPECT_LT(glm::length(glm::vec2(crate.transform().position().x - 3, crate.transform().position().z + 2)),
            GetParam().drift);
  EXPECT_LT(glm::length(crate.velocity()), 0.05f);
  EXPECT_NEAR(crate.transform().up().y, 1.0f, 1e-3f) << "lands flat";
}

INSTANTIATE_TEST_SUITE_P(Grounds, GroundTest,
                         ::testing::Values(GroundCase{test::Ground::Plane, 0.6f},
                                           GroundCase{test::Ground::Mesh, 0.03f},
                                           GroundCase{test::Ground::Boxes, 0.03f}));

// The world keeps small pools of contacts; a scene with more touching pairs than they hold still lands
// every body.
TEST_F(PhysicsWorldTest, MoreContactsThanThePoolsHoldAllHold) {
  ground();
  std::vector<BoxCollider*> crates;
  // Rows of 20 crates stand 2 m apart, so the 1 m boxes touch the ground but not each other. The
  // division i / 20 is done on integers before the cast: crate 45 goes to x = 10, z = 4.
  for (int i = 0; i < 300; ++i)
    crates.push_back(&box("Crate" + std::to_string(i), {float(i % 20) * 2.0f, 1.0f, float(i / 20) * 2.0f}));
  frames(120);
  for (BoxCollider* crate : crates) {
    SCOPED_TRACE(crate->gameObject().name());
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  }
}

TEST_F(PhysicsWorldTest, StandsStillWhileTheTimeScaleIsZero) {
  ground();
  BoxCollider& crate = box("Crate", {0, 20, 0});
  // High in the air and moving sideways, the crate would change both position and velocity in any
  // step that still ran, which is why the checks below can demand exact equality.
  crate.setVelocity({2, 0, 0});
  frames(20);
  engine.time().setTimeScale(0.0f);
  const glm::vec3 held = crate.transform().position();
  const glm::vec3 motion = crate.velocity();
  frames(100);
  EXPECT_EQ(crate.transform().position(), held);
  EXPECT_EQ(crate.velocity(), motion);
  engine.time().setTimeScale(1.0f);
  frames(1);
  EXPECT_NE(crate.transform().position(), held) << "moves on once time runs again";
}

TEST_F(PhysicsWorldTest, AScriptMoveTakesTheBodyThereAndStopsIt) {
  ground();
  BoxCollider& crate = box("Crate", {0, 0.5f, 0});
  frames(10);
  // Both speeds are set before the move so that there is something to stop; a body at rest would
  // pass without proving anything.
  crate.setVelocity({12, 0, 3});
  crate.setAngularVelocity({0, 4, 0});
  frames(5);
  crate.transform().setPosition({-20, 3, 40});
  crate.transform().setRotation(Transform::euler(0, 90));
  frames(1);
  expectNear(crate.transform().position(), {-20, 3, 40}, 0.01f);
  EXPECT_NEAR(crate.transform().eulerAngles().y, 90.0f, 0.1f);
  expectNear(crate.velocity(), {0, -9.81f / 60, 0}, 1e-3f);  // one step of gravity, nothing more
  EXPECT_EQ(crate.angularVelocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsWorldTest, AStaticBodyFollowsAScriptMove) {
  ground();
  // The last argument is the mass, and 0 makes the body static. The shelf's top is at 2.1, so a
  // crate on it rests at 2.6. Had the body stayed at x = 0, the crate at x = 10 would fall past it
  // to 0.5.
  BoxCollider& shelf = box("Shelf", {0, 2, 0}, {4, 0.2f, 4}, 0.0f);
  BoxCollider& crate = box("Crate", {10, 3, 0});
  shelf.transform().setPosition({10, 2, 0});
  frames(120);
  EXPECT_NEAR(crate.transform().position().y, 2.6f, 0.03f) << "rests on the shelf where it was moved";
}

TEST_F(PhysicsWorldTest, BodiesLeaveAndComeBackWithTheirObjects) {
  GameObject& floor = ground();
  BoxCollider& crate = box("Crate", {0, 0.5f, 0});
  // Three seconds at rest let the crate fall asleep, so hiding the floor must also wake it. It
  // then falls about 4.9 m in 60 frames, well below -3.
  frames(180);
  EXPECT_EQ(world.bodyCount(), 2u);
  floor.setActive(false);
  EXPECT_EQ(world.bodyCount(), 1u);
  frames(60);
  EXPECT_LT(crate.transform().position().y, -3.0f)
      << "the hidden ground holds nothing, not even a crate asleep on it";
  crate.gameObject().setActive(false);
  EXPECT_FALSE(crate.inWorld());
  const glm::vec3 hiddenAt = crate.transform().position();
  frames(30);
  EXPECT_EQ(crate.transform().position(), hiddenAt);
  floor.setActive(true);
  // The move is made while the crate is out of the world, so it has to come back at its new place
  // and not where it was hidden.
  crate.transform().setPosition({0, 0.5f, 0});
  crate.gameObject().setActive(true);
  frames(30);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
  engine.destroy(crate.gameObject());
  // The count is read after one more frame, once the destroyed object is gone.
  frames(1);
  EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(PhysicsWorldTest, ShapesItCannotBuildAreLoggedAndLeaveNoBody) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
    const char* line;  // the log line after "error in onEnable of "
  };
  const std::vector<Case> cases{
      {"FlatBox",
       [](GameObject& o) {
         o.addComponent<BoxCollider>().size = {1, 0, 1};
       },
       "BoxCollider on FlatBox: collider: every size must be positive and finite"},
      {"NaNMass",
       [](GameObject& o) { o.addComponent<BoxCollider>().mass = std::numeric_limits<float>::quiet_NaN(); },
       "BoxCollider on NaNMass: collider: mass must be 0 (static) or a positive finite number"},
      {"BadMesh",
       [](GameObject& o) {
         auto& m = o.addComponent<MeshCollider>();
         m.mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
         // Three vertices allow the indices 0 to 2, so 7 points past the end.
         m.mesh.indices = {0, 1, 7};
       },
       "MeshCollider on BadMesh: mesh collider: index 7 is past the last vertex"},
      {"OpenMesh",
       [](GameObject& o) {
         o.addComponent<MeshCollider>().mesh.indices = {0, 1};
       },
       "MeshCollider on OpenMesh: mesh collider: needs triangles, three indices each"},
  };
  for (const Case& c : cases) {
    // The bad values are assigned after addComponent returns, so onEnable sees them only because
    // it runs later than these assignments.
    engine.build([&] { c.add(engine.createObject(c.name)); });
    EXPECT_TRUE(logged(std::string("error in onEnable of ") + c.line)) << c.name;
  }
  EXPECT_EQ(world.bodyCount(), 0u);
  // Stepping on with the refused colliders still attached to their objects must not crash.
  frames(2);
}

TEST_F(PhysicsWorldTest, MotionOutOfRangeIsRefusedOrPutBack) {
  ground();
  BoxCollider& crate = box("Crate", {0, 0.5f, 0});
  frames(10);
  EXPECT_THROW(crate.setVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 0}), std::invalid_argument);
  // This speed is finite, so the setter takes it, but one step would carry the crate more than
  // 1600 m. The world catches that after the step and restores the last good position.
  crate.setVelocity({0, 0, 1e5f});
  frames(1);
  EXPECT_TRUE(logged("physics: Crate left the valid range; put back where it last was, stopped"));
  expectNear(crate.transform().position(), {0, 0.5f, 0}, 0.01f);
  frames(10);
  expectNear(crate.transform().position(), {0, 0.5f, 0}, 0.01f);
}

}  // namespace
}  // namespace lh
