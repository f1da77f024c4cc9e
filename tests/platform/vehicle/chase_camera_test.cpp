// The chase camera: behind its target, smooth in scaled time, still while frozen, on the shown target.
#include "platform/vehicle/chase_camera.hpp"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "support/physics_scene.hpp"

namespace lh {
namespace {

using test::expectNear;

struct ChaseCameraTest : ::testing::Test {
  ChaseCameraTest() {
    engine.build([&] {
      first = &engine.createObject("Truck0");
      second = &engine.createObject("Truck1");
      second->transform().setPosition({100, 0, 0});
      second->transform().setEulerAngles({0, 90, 0});
      camera = &engine.createObject("Camera").addComponent<ChaseCamera>();
      camera->targets = {*first, *second};
    });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0 / 60.0);
  }
  glm::vec3 cameraAt() const { return camera->transform().position(); }

  Engine engine;
  GameObject* first = nullptr;
  GameObject* second = nullptr;
  ChaseCamera* camera = nullptr;
};

TEST_F(ChaseCameraTest, StartsBehindTheTargetAndFollowsSmoothly) {
  frames(1);
  expectNear(cameraAt(), {0, 4.5f, -11}, 1e-4f);
  EXPECT_GT(camera->transform().forward().z, 0.8f) << "looks at the truck";
  first->transform().setPosition({0, 0, 10});
  frames(1);
  const float gap = glm::length(cameraAt() - glm::vec3(0, 4.5f, -1));
  EXPECT_GT(gap, 8.0f) << "lags behind a sudden move";
  EXPECT_LT(gap, 10.0f);
  frames(120);
  expectNear(cameraAt(), {0, 4.5f, -1}, 0.01f);
  first->transform().setEulerAngles({0, 90, 0});
  frames(120);
  expectNear(cameraAt(), {-11, 4.5f, 10}, 0.01f);  // swung round behind the new heading
}

TEST_F(ChaseCameraTest, StandsStillWhileTheTimeScaleIsZero) {
  frames(1);
  engine.time().setTimeScale(0.0f);
  first->transform().setPosition({0, 0, 5});
  const glm::vec3 held = cameraAt();
  frames(100);
  expectNear(cameraAt(), held, 1e-5f);
  engine.time().setTimeScale(1.0f);
  frames(1);
  EXPECT_GT(cameraAt().z, held.z);
}

TEST_F(ChaseCameraTest, FollowsTheFirstShownTargetAndJumpsToANewOne) {
  first->setActive(false);
  frames(1);
  expectNear(cameraAt(), {89, 4.5f, 0}, 1e-3f);
  first->setActive(true);
  frames(1);
  expectNear(cameraAt(), {0, 4.5f, -11}, 1e-3f);
  first->transform().setPosition({0, 0, 500});
  frames(1);
  expectNear(cameraAt(), {0, 4.5f, 489}, 1e-3f);  // a placement far away is a jump, not a flight
}

// A beam across the way between the target and the camera's place: the camera stays in front of it,
// and eases back out once it is gone. Something that moves is no obstacle.
class ChaseCameraObstacleTest : public test::PhysicsScene {};

TEST_F(ChaseCameraObstacleTest, PullsInBeforeAStaticBeamAndEasesOutWhenItIsGone) {
  ChaseCamera* camera = nullptr;
  GameObject* target = nullptr;
  engine.build([&] {
    target = &engine.createObject("Truck");
    camera = &engine.createObject("Camera").addComponent<ChaseCamera>();
    camera->targets = {*target};
  });
  BoxCollider& beam = box("Beam", {0, 3.5f, -6}, {12, 0.8f, 0.2f}, 0.0f);
  box("Crate", {0, 2.5f, -3}, {12, 0.5f, 0.5f}, 50.0f);  // dynamic: falls, and never stops the camera
  frames(1);
  const glm::vec3 held = camera->transform().position();
  const glm::vec3 nearest = glm::clamp(held, glm::vec3(-6, 3.1f, -6.1f), glm::vec3(6, 3.9f, -5.9f));
  EXPECT_GT(held.z, -5.9f) << "in front of the beam";
  EXPECT_GT(glm::distance(held, nearest), camera->radius - 0.01f) << "clear of it";
  EXPECT_LT(held.z, -1.0f);
  // The sight line from the camera to the point it looks at meets no beam: it starts in front.
  frames(30);
  EXPECT_GT(camera->transform().position().z, -6.0f);

  beam.gameObject().setActive(false);
  frames(1);
  EXPECT_LT(camera->transform().position().z, held.z) << "eases out";
  EXPECT_GT(camera->transform().position().z, -11.0f) << "not at once";
  frames(180);
  expectNear(camera->transform().position(), {0, 4.5f, -11}, 0.01f);
}

}  // namespace
}  // namespace lh
