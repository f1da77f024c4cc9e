// A truck on real Bullet: driving, wheel rays over triggers, brakes, freezing, placement, wheels, bad tunings
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "support/drive_scene.hpp"

namespace lh {
namespace {

using test::expectNear;

// Drives a truck on Bullet frame by frame and checks where it goes, how its wheels behave and when
// it refuses to exist. Each test lays the ground first, then creates the truck, holds inputs and
// runs frames; inputs stay held until changed, so a later phase of a test inherits them. Positions
// are in metres with +z ahead and +x to the right, and the truck's origin lies at ground level, so
// a height near zero means it stands at ride height.
class TruckTest : public test::DriveScene {};

TEST_F(TruckTest, StandsAtRideHeightThenLeavesTheStartUnderThrottle) {
  ground();
  TruckVehicle& t = truck();
  frames(180);  // longer than a body takes to fall asleep: a truck must not
  expectNear(t.transform().position(), {0, 0, 0}, 0.03f);
  EXPECT_EQ(t.wheelsOnGround(), 4);
  hold(Input::kThrottle, 1.0f);
  frames(180);
  const glm::vec3 p = t.transform().position();
  EXPECT_GT(p.z, 5.0f);
  EXPECT_LT(std::abs(p.x), 0.3f) << "runs straight";
  EXPECT_GT(t.speedKmh(), 10.0f);
  EXPECT_GT(t.transform().up().y, 0.98f);
  EXPECT_EQ(t.wheelsOnGround(), 4);
}

TEST_F(TruckTest, WheelRaysPassThroughATriggerOnTheRoad) {
  ground();
  // A flat pad whose top lies above the bottom of the wheels but below their mounts: a ray that
  // stopped at it would leave the wheels hanging and the truck would drop.
  test::TriggerProbe& pad = zone("FuelPad", "Fuel", {0, 0.25f, 20}, {6, 0.7f, 6});
  TruckVehicle& t = truck();
  // A second probe on the truck itself, so that both sides of the contact can be compared.
  test::TriggerProbe& onTruck = probeOn(t);
  hold(Input::kThrottle, 1.0f);
  // Both extremes start at their ideal values and can only get worse while the truck is over the
  // pad.
  int minWheels = 4;
  float lowest = 0.0f;
  int overPad = 0;
  while (t.transform().position().z < 35.0f && engine.time().time() < 30.0) {
    frames(1);
    // Three metres either side of the centre is exactly the pad's length, z = 17 to 23.
    if (std::abs(t.transform().position().z - 20.0f) < 3.0f) {
      ++overPad;
      minWheels = std::min(minWheels, t.wheelsOnGround());
      lowest = std::min(lowest, t.transform().position().y);
    }
  }
  // Without this a truck that never reached the pad would pass, as the extremes would keep their
  // starting values.
  ASSERT_GT(overPad, 10);
  EXPECT_EQ(minWheels, 4);
  EXPECT_GT(lowest, -0.05f);
  EXPECT_EQ(pad.enters, 1);
  EXPECT_GT(pad.stays, 10);
  EXPECT_EQ(pad.exits, 1);
  EXPECT_EQ(onTruck.enters, 1);
  // Both objects must hear of the same contact equally often, one call each per step.
  EXPECT_EQ(onTruck.stays, pad.stays);
  EXPECT_EQ(onTruck.exits, 1);
  EXPECT_EQ(onTruck.tags.front(), "Fuel");
  EXPECT_EQ(pad.tags.front(), "Player");
}

TEST_F(TruckTest, BrakeStopsAForwardTruckThenReversesSlowly) {
  ground();
  TruckVehicle& t = truck();
  secondsTo(t, 40.0f);
  // Measured from where the brake goes on, so the run-up does not count.
  const float from = t.transform().position().z;
  hold(Input::kBrake, 1.0f);
  while (t.speedKmh() > 0.5f && engine.time().time() < 60.0) frames(1);
  // 40 km/h is 11.1 m/s, so stopping within 15 m takes an average of at least 11.1² / (2 × 15) =
  // 4.1 m/s².
  EXPECT_LT(t.transform().position().z - from, 15.0f) << "stopping distance from 40 km/h";
  frames(600);
  EXPECT_LT(t.speedKmh(), -10.0f) << "reverses once stopped";
  EXPECT_GT(t.speedKmh(), -22.0f) << "reverse is limited";
}

TEST_F(TruckTest, StandsStillWhileTheTimeScaleIsZero) {
  ground();
  TruckVehicle& t = truck();
  hold(Input::kThrottle, 1.0f);
  // Steering as well as throttle, so that position, heading and wheel angle would all change if a
  // step still ran.
  hold(Input::kSteer, 0.5f);
  frames(60);
  engine.time().setTimeScale(0.0f);
  const glm::vec3 position = t.transform().position();
  const glm::quat rotation = t.transform().rotation();
  const float speed = t.speedKmh();
  const glm::quat wheel = t.wheels().front()->transform().localRotation();
  frames(100);
  // Compared exactly, without a tolerance: even a tiny drift per frame would show after a hundred
  // frames.
  EXPECT_EQ(t.transform().position(), position);
  EXPECT_EQ(t.transform().rotation(), rotation);
  EXPECT_EQ(t.speedKmh(), speed);
  EXPECT_EQ(t.wheels().front()->transform().localRotation(), wheel);
  engine.time().setTimeScale(1.0f);
  frames(10);
  // The held throttle must take effect again at once, and the speed from before the pause must not
  // be lost.
  EXPECT_GT(glm::length(t.transform().position() - position), 0.5f);
}

TEST_F(TruckTest, PlacementStopsTheTruckWhereAndAsItIsPut) {
  ground();
  TruckVehicle& t = truck();
  secondsTo(t, 30.0f);
  // Leaves the truck moving, turning and with its wheels steered, so the placement has several
  // kinds of motion to clear.
  hold(Input::kSteer, -1.0f);
  frames(20);
  hold(Input::kSteer, 0.0f);
  t.transform().setPosition({30, 0, -40});
  // A yaw of 90 degrees turns forward from +z to +x and the right side from +x to −z, which the
  // checks below rely on.
  t.transform().setRotation(Transform::euler(0, 90));
  frames(1);
  EXPECT_LT(std::abs(t.speedKmh()), 0.5f);
  EXPECT_LT(glm::length(t.velocity()), 0.3f);
  expectNear(t.transform().position(), {30, 0, -40}, 0.05f);
  EXPECT_GT(t.transform().forward().x, 0.999f);
  // A leftover speed or a bad height would show as creeping or hopping only after a while.
  frames(120);
  expectNear(t.transform().position(), {30, 0, -40}, 0.05f);
  EXPECT_EQ(t.wheelsOnGround(), 4);
  for (const Ref<GameObject>& wheel : t.wheels()) {
    EXPECT_NEAR(wheel->transform().localPosition().y, t.tuning.wheelRadius, 0.05f);
    EXPECT_LT(wheel->transform().right().z, -0.999f) << "axles square to the new heading again";
  }
}

TEST_F(TruckTest, WheelObjectsSitAtTheirCornersAndTheFrontOnesSteer) {
  ground();
  TruckVehicle& t = truck();
  ASSERT_EQ(t.wheels().size(), 4u);
  EXPECT_EQ(t.wheels()[0]->path(), "Truck/Wheel0");
  EXPECT_LT(t.wheels()[0]->transform().localPosition().x, 0.0f) << "left first";
  EXPECT_GT(t.wheels()[1]->transform().localPosition().x, 0.0f);
  EXPECT_GT(t.wheels()[0]->transform().localPosition().z, 0.0f) << "front axle first";
  EXPECT_LT(t.wheels()[2]->transform().localPosition().z, 0.0f);
  frames(30);
  hold(Input::kSteer, 1.0f);
  frames(30);
  // An axle turned right (about +y) swings its +x end backwards; the spin about the axle leaves it.
  const glm::quat toTruck = glm::inverse(t.transform().rotation());
  // Taking the axle into the truck's own frame removes the truck's heading. A z of −0.3 means a
  // steering angle of at least about 17 degrees, as sin 17.5° = 0.3.
  EXPECT_LT((toTruck * t.wheels()[0]->transform().right()).z, -0.3f) << "front wheels turn right";
  EXPECT_NEAR((toTruck * t.wheels()[3]->transform().right()).z, 0.0f, 1e-3f) << "rear wheels do not";
  hold(Input::kThrottle, 1.0f);
  frames(120);
  EXPECT_GT(t.transform().position().x, 1.0f) << "and the truck turns right, towards +x";
  EXPECT_GT(t.transform().eulerAngles().y, 10.0f);
}

TEST_F(TruckTest, ATuningItCannotDriveIsLoggedAndTheTruckGetsNoBody) {
  struct Case {
    const char* name;
    // A plain function pointer is enough since the lambdas capture nothing. Each spoils one value
    // of an otherwise default tuning, so the error can come only from that value.
    void (*spoil)(VehicleTuning&);
    const char* error;
  };
  const Case cases[] = {
      {"NaNMass", [](VehicleTuning& t) { t.mass = std::numeric_limits<float>::quiet_NaN(); },
       "vehicle tuning: mass must be positive and finite"},
      {"ShortTravel", [](VehicleTuning& t) { t.suspension.travel = 0.05f; },
       "vehicle tuning: suspension travel must exceed the sag of 12 cm, or the truck lies on its chassis"},
      {"WeakSprings", [](VehicleTuning& t) { t.suspension.maxForce = 3000.0f; },
       "vehicle tuning: the springs' maximum force cannot carry the mass"},
      {"OneAxle", [](VehicleTuning& t) { t.axles.pop_back(); },
       "vehicle tuning: a truck needs two axles or more"},
  };
  ground();
  for (const Case& c : cases) {
    // Made anew for each case, or the fault of one would carry over to the next and hide its
    // message.
    VehicleTuning tuning;
    c.spoil(tuning);
    // The case's name becomes the object's name, which the logged line must contain.
    TruckVehicle& t = truck(tuning, {}, 0.0f, c.name);
    EXPECT_FALSE(t.inWorld()) << c.name;
    EXPECT_TRUE(logged(std::string("error in onEnable of TruckVehicle on ") + c.name + ": " + c.error))
        << c.name;
  }
  frames(5);
  // The one body is the ground; a refused truck must not leave a body behind, even after some
  // steps.
  EXPECT_EQ(world.bodyCount(), 1u);
}

}  // namespace
}  // namespace lh
