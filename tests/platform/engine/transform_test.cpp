// Transform maths: Euler angles in degrees, parents, look-at with world up, rotation about z.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/engine.hpp"

namespace lh {
namespace {

// Sets rotations and positions on transforms and compares what is read back, within 0.001 on each
// axis, as trigonometry in floats is seldom exact.
void expectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(Transform, EulerAnglesRoundTrip) {
  Engine engine;
  auto& t = engine.createObject("T").transform();
  // Angles come back in the range from 0 to 360, so 350 must not turn into -10.
  for (glm::vec3 e :
       {glm::vec3(30, 90, 0), glm::vec3(0, 0, 0), glm::vec3(350, 200, 10), glm::vec3(80, 45, 0)}) {
    t.setEulerAngles(e);
    expectNear(t.eulerAngles(), e);
  }
}

TEST(Transform, PositivePitchLooksDownAndPositiveYawTurnsTowardsX) {
  expectNear(Transform::euler(90, 0) * glm::vec3(0, 0, 1), {0, -1, 0});
  expectNear(Transform::euler(0, 90) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(Transform, LookAtFacesThePointWithWorldUp) {
  Engine engine;
  auto& t = engine.createObject("Cam").transform();
  t.setPosition({0, 5, -5});
  t.lookAt(glm::vec3(0, 0, 0));
  expectNear(t.forward(), glm::normalize(glm::vec3(0, -5, 5)));
  EXPECT_NEAR(t.right().y, 0.0f, 1e-5f);
  // The point lies 5 down and 5 ahead, which is a pitch of 45 degrees.
  expectNear(t.eulerAngles(), {45, 0, 0});
}

TEST(Transform, ChildrenFollowTheirParent) {
  Engine engine;
  auto& parent = engine.createObject("P");
  auto& child = engine.createObject("C", &parent);
  child.transform().setLocalPosition({0, 0, 1});
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  // A yaw of 90 turns the local (0, 0, 1) into (1, 0, 0), and the parent adds 10.
  expectNear(child.transform().position(), {11, 0, 0});
  child.transform().setPosition({10, 0, 5});
  // The way back: the offset (0, 0, 5) turned by -90 gives (-5, 0, 0).
  expectNear(child.transform().localPosition(), {-5, 0, 0});
}

TEST(Transform, RotateZTurnsAboutTheOwnAxis) {
  Engine engine;
  auto& t = engine.createObject("Spinner").transform();
  t.rotateZ(-76.0f);
  // The angle wraps into the positive range: -76 + 360 = 284.
  expectNear(t.eulerAngles(), {0, 0, 284});
}

}  // namespace
}  // namespace lh
