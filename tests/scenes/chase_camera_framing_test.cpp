// The chase camera over every truck of the table: the road ahead stays in sight over the longest
// one, and under a gate the camera stays in front of the beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "core/keys.hpp"
#include "core/scene_names.hpp"
#include "core/truck_tuning.hpp"
#include "core/trucks.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/truck_vehicle.hpp"
#include "platform/view/camera.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

constexpr float kRoadAhead = 15.0f;  // metres past the front that must show
constexpr float kSightMargin = 0.25f;

// Whether the segment from `a` to `b` passes through the box of half size `half` about the origin.
bool crosses(glm::vec3 a, glm::vec3 b, glm::vec3 half) {
  float enter = 0.0f;
  float leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = b[axis] - a[axis];
    if (std::abs(d) < 1e-6f) {
      if (std::abs(a[axis]) > half[axis]) return false;
      continue;
    }
    float t0 = (-half[axis] - a[axis]) / d;
    float t1 = (half[axis] - a[axis]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  return enter <= leave;
}

float degreesBetween(glm::vec3 a, glm::vec3 b) {
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST(ChaseCameraFraming, EveryTruckLeavesTheRoadAheadAndItsWholeSelfInSight) {
  Engine engine;
  ChaseCamera* camera = nullptr;
  engine.build([&] { camera = &engine.createObject("Camera").addComponent<ChaseCamera>(); });
  const float halfView = Camera{}.fieldOfView / 2;
  for (const TruckModel& model : truckCatalog()) {
    SCOPED_TRACE(model.name);
    const VehicleTuning tuning = truckTuning(model);
    const ChaseCamera::Extent extent = ChaseCamera::extentOf(tuning);
    const ChaseCamera::Frame frame = camera->frameFor(extent);
    const glm::vec3 road{0, 0, extent.front + kRoadAhead};
    EXPECT_LT(frame.eye.z, extent.rear - 5.0f) << "behind the truck";
    // The sight line to the road point descends towards it: over each box it is lowest at its front.
    for (const ChassisBox& box : tuning.chassis) {
      const float boxFront = box.center.z + box.size.z / 2;
      const float share = (boxFront - frame.eye.z) / (road.z - frame.eye.z);
      const float lineHeight = frame.eye.y + (road.y - frame.eye.y) * share;
      EXPECT_GT(lineHeight, box.center.y + box.size.y / 2 + kSightMargin) << "the truck hides the road";
    }
    const glm::vec3 view = frame.look - frame.eye;
    EXPECT_LT(degreesBetween(road - frame.eye, view), halfView - 2.0f) << "the road ahead is in the picture";
    EXPECT_LT(degreesBetween(glm::vec3(0, 0, extent.rear) - frame.eye, view), halfView - 2.0f)
        << "so is the truck's rear";
  }
}

// The longest truck under the fuel gate's beam: the camera stays in front of the beam, never in it
// or behind it looking through it.
class ChaseCameraAtTheGate : public test::GameFixture {};

TEST_F(ChaseCameraAtTheGate, TheLongestTruckUnderTheBeamKeepsTheCameraInFrontOfIt) {
  int longest = 0;
  for (int i = 0; i < kTruckCount; ++i)
    if (truckCatalog()[static_cast<std::size_t>(i)].cargo.z >
        truckCatalog()[static_cast<std::size_t>(longest)].cargo.z)
      longest = i;
  game().start();
  frames(1);
  prefs().setInt(keys::car, longest);
  engine().scenes().loadScene(gameScenes::game.buildIndex);
  frames(2);
  GameObject& truck = *engine().find("Trucks/Truck" + std::to_string(longest));
  ASSERT_TRUE(truck.activeInHierarchy());
  GameObject& sign = *engine().find("Zones/WrongFuelZone/Sign");
  const glm::vec3 beam = sign.transform().position();
  const glm::vec3 beamSize = sign.requireComponent<BoxCollider>().size;
  const glm::vec3 along = sign.transform().forward();

  const ChaseCamera::Extent extent = ChaseCamera::extentOf(truck.requireComponent<TruckVehicle>().tuning);
  // From before the beam to where the sight line from high behind would run through it.
  for (const float past : {-6.0f, 0.0f, 2.0f, 3.0f, 4.0f, 6.0f}) {
    SCOPED_TRACE(past);
    // The truck's middle `past` metres beyond the beam, facing along the road.
    truck.transform().setPosition(glm::vec3(beam.x, 0, beam.z) + along * past);
    truck.transform().setRotation(sign.transform().rotation());
    frames(90);
    const Transform& camera = engine().find("Camera")->transform();
    // In the beam's frame.
    const glm::quat toBeam = glm::inverse(sign.transform().rotation());
    const glm::vec3 eye = toBeam * (camera.position() - beam);
    const glm::vec3 truckTop =
        toBeam * (truck.transform().position() + glm::vec3(0, extent.top, 0) +
                  truck.transform().forward() * ((extent.rear + extent.front) / 2) - beam);
    const glm::vec3 half = beamSize / 2.0f;
    EXPECT_GT(glm::distance(eye, glm::clamp(eye, -half, half)), 0.3f) << "clear of the beam";
    EXPECT_FALSE(crosses(eye, truckTop, half)) << "the beam comes between the camera and the truck";
  }
}

}  // namespace
}  // namespace lh
