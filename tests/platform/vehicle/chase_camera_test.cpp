// The chase camera: behind its target, smooth in scaled time, still while frozen, on the shown target.
#include "platform/vehicle/chase_camera.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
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

}  // namespace
}  // namespace lh
