// The drive's road is closed at both ends, and the recover control puts a stuck or lost truck back on
// it: on the centre line, facing along it, standing, behind a fade; never while the game is frozen.
#include "drive/truck_recovery.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <iostream>
#include <string>

#include "core/scene_names.hpp"
#include "drive/game_controller_script.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/truck_vehicle.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

class Recovery : public test::GameFixture {
 protected:
  void SetUp() override {
    game().start();
    frames(1);
    engine().scenes().loadScene(gameScenes::game.buildIndex);
    frames(2);
    recovery = &engine().find("Recovery")->requireComponent<TruckRecovery>();
    truck = &engine().find("Trucks/Truck0")->requireComponent<TruckVehicle>();
    button = &engine().find("Canvas/HUD/RecoverButton")->requireComponent<Button>();
    ASSERT_TRUE(truck->gameObject().activeInHierarchy());
  }

  /// Puts the truck at `at` (world metres, on the ground) heading `yaw` degrees, rolled `roll` degrees
  /// onto its side; it settles a second.
  void put(glm::vec3 at, float yaw, float roll = 0.0f) {
    truck->transform().setPosition(at + glm::vec3(0, roll == 0.0f ? 0.0f : 2.0f, 0));
    truck->transform().setRotation(Transform::euler(0, yaw, roll));
    frames(60);
  }
  void hold(std::string_view axis, float value) { engine().input().setAxis(axis, value); }
  /// Clicks the HUD's button and lets the fade run out and in, and the truck stand a moment.
  void recoverNow() {
    button->queueClick();
    frames(static_cast<int>(2 * TruckRecovery::kFadeSeconds * 60) + 30);
  }
  /// Metres from the centre line; degrees between the truck's heading and the road's, seen from
  /// above; degrees between their climbs.
  struct Error {
    float metres, heading, climb;
  };
  Error placementError() const {
    const RoadSpot at = recovery->road.nearest(truck->transform().position());
    const glm::vec3 f = truck->transform().forward();
    const auto yaw = [](glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); };
    const auto climb = [](glm::vec3 v) { return glm::degrees(std::asin(std::clamp(v.y, -1.0f, 1.0f))); };
    return {glm::distance(truck->transform().position(), at.position), std::abs(yaw(f) - yaw(at.forward)),
            climb(f) - climb(at.forward)};
  }

  TruckRecovery* recovery = nullptr;
  TruckVehicle* truck = nullptr;
  Button* button = nullptr;
};

TEST_F(Recovery, TheRoadIsClosedBehindTheStartAndPastItsEnd) {
  hold(Input::kBrake, 1.0f);  // reverses from standing
  frames(600);
  hold(Input::kBrake, 0.0f);
  EXPECT_GT(truck->transform().position().z, -1.0f) << "the barrier behind the start holds the truck";
  EXPECT_LT(recovery->spot().off, TruckRecovery::kOnRoad);

  const float length = recovery->road.length();
  const RoadSpot nearEnd = recovery->road.nearest({-1e4f, 0, 0}, length - 30, length - 30);
  put(nearEnd.position, glm::degrees(std::atan2(nearEnd.forward.x, nearEnd.forward.z)));
  hold(Input::kThrottle, 1.0f);
  frames(600);
  hold(Input::kThrottle, 0.0f);
  frames(1);
  EXPECT_LT(recovery->spot().along, length) << "the barrier past the end holds it";
  EXPECT_LT(recovery->spot().off, TruckRecovery::kOnRoad);
}

struct Lost {
  const char* name;
  float along;  // where on the road the truck is left
  float side;   // metres to the right of the centre line
  float turn;   // degrees from the road's heading
  float roll;   // degrees onto its side
  bool throttle;
};

class RecoveryCases : public Recovery, public ::testing::WithParamInterface<Lost> {};

// Each way a truck gets lost is offered a recovery, and the recovery lands it on the centre line,
// facing along the road (its climb included), standing.
TEST_P(RecoveryCases, IsOfferedAndPutsTheTruckOnTheCentreLineFacingAlongTheRoad) {
  const Lost& c = GetParam();
  const RoadSpot spot = recovery->road.nearest({-1e4f, 0, 0}, c.along, c.along);
  const glm::vec3 right = glm::normalize(glm::cross(spot.forward, glm::vec3(0, 1, 0)));
  const float heading = glm::degrees(std::atan2(spot.forward.x, spot.forward.z));
  // Standing on the flat road at the start, a truck leans a little on its springs.
  frames(60);
  const float stance = placementError().climb;
  // Driven there: the truck has been this far along the road.
  put(spot.position - spot.forward * 4.0f, heading);
  put(spot.position + right * c.side, heading + c.turn, c.roll);
  if (c.throttle) hold(Input::kThrottle, 1.0f);
  frames(static_cast<int>((TruckRecovery::kStuckSeconds + 0.5f) * 60));
  EXPECT_TRUE(recovery->offered());
  EXPECT_TRUE(engine().find("Canvas/HUD/RecoverHint")->activeSelf());
  hold(Input::kThrottle, 0.0f);

  button->queueClick();
  frames(2);
  EXPECT_TRUE(recovery->recovering());
  EXPECT_TRUE(engine().find("Canvas/RecoverFade")->activeSelf()) << "the fade comes first";
  frames(static_cast<int>(TruckRecovery::kFadeSeconds * 60) + 1);
  ASSERT_TRUE(recovery->recovering()) << "fading back in";
  // The camera cuts to its place behind the truck: no swing across the field while the fade clears.
  const glm::vec3 behind = engine().find("Camera")->transform().position() - truck->transform().position();
  EXPECT_LT(glm::dot(behind, truck->transform().forward()), -10.0f);
  EXPECT_LT(std::abs(glm::dot(behind,
                              glm::normalize(glm::cross(truck->transform().forward(), glm::vec3(0, 1, 0))))),
            0.5f);
  frames(static_cast<int>(TruckRecovery::kFadeSeconds * 60) + 30);
  EXPECT_FALSE(recovery->recovering());
  EXPECT_FALSE(engine().find("Canvas/RecoverFade")->activeSelf());

  const Error e = placementError();
  std::cout << c.name << ": " << e.metres * 100.0f << " cm from the centre line, heading " << e.heading
            << " degrees off the road's, climb " << e.climb << " degrees off (the truck's stance)\n";
  EXPECT_LT(e.metres, 0.10f);
  EXPECT_LT(e.heading, 0.5f);
  EXPECT_NEAR(e.climb, stance, 0.5f) << "on the hill as on the flat";
  EXPECT_NEAR(recovery->spot().along, c.along, 5.0f);
  EXPECT_LT(std::abs(truck->speedKmh()), 0.5f) << "standing";
  EXPECT_EQ(truck->wheelsOnGround(), 2 * static_cast<int>(truck->tuning.axles.size()));
  EXPECT_FALSE(recovery->offered());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RecoveryCases,
    ::testing::Values(Lost{"AcrossTheRoadAgainstTheBarrier", 30.0f, 2.5f, 90.0f, 0.0f, true},
                      Lost{"AgainstTheInnerBarrierOfTheBend", 95.0f, -3.5f, -90.0f, 0.0f, true},
                      Lost{"OnItsSideOnTheHill", 230.0f, 0.0f, 0.0f, 90.0f, false},
                      Lost{"OnTheGrassFarOff", 160.0f, 25.0f, 30.0f, 0.0f, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Recovery, AShortcutAcrossTheGrassIsRecoveredWhereTheTruckLeftTheRoad) {
  const float length = recovery->road.length();
  const RoadSpot nearGate = recovery->road.nearest({-1e4f, 0, 0}, length - 20, length - 20);
  const glm::vec3 right = glm::normalize(glm::cross(nearGate.forward, glm::vec3(0, 1, 0)));
  put(nearGate.position + right * 20.0f, 0.0f);
  recoverNow();
  EXPECT_LT(recovery->spot().along, 20.0f) << "back near the start, where it was last on the road";
  EXPECT_FALSE(engine().find("Canvas/LevelComplete")->activeSelf());
}

TEST_F(Recovery, DoesNothingWhileFrozenOrUnderAPanelAndLeavesTheCountdownRunning) {
  put({30, 0, 40}, 0.0f);  // on the grass beside the road
  const glm::vec3 lost = truck->transform().position();
  auto& controller = engine().find("GameManager")->requireComponent<GameControllerScript>();

  engine().time().setTimeScale(0.0f);
  recoverNow();
  EXPECT_FALSE(recovery->recovering());
  engine().time().setTimeScale(1.0f);
  frames(1);
  EXPECT_LT(glm::distance(truck->transform().position(), lost), 0.2f) << "not while frozen";

  engine().find("Canvas/LevelComplete")->setActive(true);
  recoverNow();
  EXPECT_LT(glm::distance(truck->transform().position(), lost), 0.2f) << "not under a panel";
  engine().find("Canvas/LevelComplete")->setActive(false);

  const float before = controller.MyTimer;
  recoverNow();
  EXPECT_LT(recovery->spot().off, 0.1f);
  const float frozenFor = static_cast<float>(2 * TruckRecovery::kFadeSeconds * 60 + 30) / 60.0f;
  EXPECT_NEAR(controller.MyTimer, before - frozenFor, 0.05f) << "the fuel keeps counting down";
}

}  // namespace
}  // namespace lh
