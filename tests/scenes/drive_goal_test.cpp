// The drive's goal as the game's scenes build it: the metres to the gate along the road, the arrow,
// the goal line that fades, the signs on the gates, and the result with the best time it keeps.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "core/keys.hpp"
#include "core/scene_names.hpp"
#include "core/trucks.hpp"
#include "drive/delivery_guide.hpp"
#include "drive/game_controller_script.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/view/world_label.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

// Plays the game's own scenes and reads the goal display, the gate signs and the delivery result
// back from the objects on screen. A test calls drive() first: it starts the game, loads a scene
// and fetches the guide and the truck, which the other helpers use. Instead of driving, place()
// puts the truck at a spot on the road and runs a frame so the display catches up, and
// deliverAfter() waits, then places it at the gate. Reloading a scene replaces its objects, so the
// truck has to be fetched again.
class DriveGoal : public test::GameFixture {
 protected:
  void drive(GameScene scene = gameScenes::game) {
    game().start();
    frames(1);
    engine().scenes().loadScene(scene.buildIndex);
    frames(2);  // the switch, then the scene's first frame
    ASSERT_EQ(engine().scenes().activeScene().name, scene.name);
    guide = engine().find("DriveGoal")->getComponent<DeliveryGuide>();
    truck = engine().find("Trucks/Truck0");
  }
  // The object must exist and carry a Text; a wrong path is dereferenced here, not reported.
  std::string text(const std::string& path) { return engine().find(path)->getComponent<Text>()->text(); }
  glm::vec3 pathPoint(int tens) {
    return engine().find("Road/Path/P" + std::to_string(tens))->transform().position();
  }
  // The truck put down at `at`, facing `towards`, and one frame run.
  void place(glm::vec3 at, glm::vec3 towards) {
    truck->transform().setPosition(at);
    const glm::vec3 d = towards - at;
    // With x before z, atan2 gives the yaw from +z towards +x: a target due +x gives 90 degrees.
    // The slope towards the target is ignored.
    truck->transform().setRotation(Transform::euler(0, glm::degrees(std::atan2(d.x, d.z))));
    frames(1);
  }
  // The seconds count from this call, so a time near them on the result needs a call soon after
  // the scene starts. The 1e-9 keeps rounding in the summed clock from adding a frame.
  void deliverAfter(double seconds) {
    const double until = engine().time().time() + seconds;
    while (engine().time().time() < until - 1e-9) frames(1);
    const glm::vec3 gate = engine().find("Zones/DeliveryPoint")->transform().position();
    // Aims as far beyond the gate as the path point at 500 m lies before it, so the truck faces
    // the way it would arrive.
    place(gate, gate + (gate - pathPoint(50)));
    ASSERT_TRUE(runUntil([&] { return engine().find("Canvas/LevelComplete")->activeSelf(); }, 10));
    frames(1);
  }

  DeliveryGuide* guide = nullptr;
  GameObject* truck = nullptr;
};

TEST_F(DriveGoal, TheHudCountsTheMetresToTheGateAlongTheRoadAsTheTruckGoes) {
  drive();
  const float whole = guide->metresToGo();
  // The gate's posts stand 12 m before the road's end; the road starts at the origin heading +z.
  EXPECT_NEAR(guide->goalAt, guide->road.length() - 12.0f, 0.5f);
  // The road's first stretch runs along +z from the origin, so the truck's z is its distance along
  // the road.
  EXPECT_NEAR(whole, guide->goalAt - truck->transform().position().z, 0.3f);
  EXPECT_GT(whole, 540.0f);
  EXPECT_LT(whole, 560.0f);
  EXPECT_EQ(text("Canvas/HUD/GoalBanner/GoalLine"),
            "Deliver to the green gate \xE2\x80\x94 " + metresText(whole));
  EXPECT_EQ(text("Canvas/HUD/GoalPanel/DistanceText"), metresText(whole));

  // The truck starts about 6 m along, so the point at 100 m leaves 94 m less to go. Four metres to
  // the side must not change that, as the distance is measured along the road.
  const struct {
    const char* name;
    int tens;        // Road/Path/P<tens>: that many tens of metres along
    float sideways;  // metres off the centre line
    float toGo;      // expected metres less than at the start
  } cases[] = {{"100 m along", 10, 0, 94},
               {"beside the road there", 10, 4, 94},
               {"into the first bend", 10 + 5, 0, 144},
               {"over the hill", 25, 0, 244}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 at = pathPoint(c.tens);
    const glm::vec3 next = pathPoint(c.tens + 1);
    // Up crossed with the road's direction points to the right of it: for a road along +z that is
    // +x.
    const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), next - at));
    // Position and target shift together, so the truck stays parallel to the road.
    place(at + side * c.sideways, next + side * c.sideways);
    EXPECT_NEAR(guide->metresToGo(), whole - c.toGo, 1.0f);
    EXPECT_EQ(text("Canvas/HUD/GoalPanel/DistanceText"), metresText(guide->metresToGo()));
  }
  const glm::vec3 end = engine().find("Zones/DeliveryPoint")->transform().position();
  // Half as far again beyond the gate and facing back at it; the distance must stop at zero and
  // not turn negative or grow.
  place(end + (end - pathPoint(50)) * 0.5f, end);
  EXPECT_EQ(text("Canvas/HUD/GoalPanel/DistanceText"), "0 m") << "past the gate: nothing left to drive";
}

TEST_F(DriveGoal, TheArrowPointsTheWayTheRoadGoes) {
  drive();
  // The first bend turns left 70 m along; on the straight before it the way is straight ahead.
  place(pathPoint(2), pathPoint(3));
  EXPECT_NEAR(guide->wayDegrees(), 0.0f, 3.0f) << "straight on";
  // The target is point 6 mirrored through point 7, so the truck still faces as the last stretch
  // ran while the road ahead bends away.
  place(pathPoint(7), pathPoint(7) * 2.0f - pathPoint(6));
  EXPECT_LT(guide->wayDegrees(), -10.0f) << "a bend to the left ahead";
  place(pathPoint(3), pathPoint(2));
  // The absolute value is taken because straight back may come out as either +180 or −180.
  EXPECT_GT(std::abs(guide->wayDegrees()), 170.0f) << "turned round: back the other way";
  GameObject* shaft = engine().find("Canvas/HUD/GoalPanel/Arrow/Shaft");
  EXPECT_NEAR(std::abs(shaft->transform().eulerAngles().z - 180.0f), 0.0f, 10.0f) << "and the arrow shows it";
  const glm::vec3 gate = engine().find("Zones/DeliveryPoint")->transform().position();
  // Turned sideways on purpose: any direction still worked out here would give an angle other than
  // zero.
  place(gate, gate + glm::vec3(1, 0, 0));
  EXPECT_EQ(guide->wayDegrees(), 0.0f) << "at the gate there is nowhere left to point";
}

TEST_F(DriveGoal, TheGoalLineGreetsTheDriveThenFadesAndGoes) {
  drive();
  GameObject* banner = engine().find("Canvas/HUD/GoalBanner");
  Text* line = engine().find("Canvas/HUD/GoalBanner/GoalLine")->getComponent<Text>();
  ASSERT_TRUE(banner->activeInHierarchy());
  // At 60 frames a second this stops ten frames short of three seconds, apart from the frames
  // drive() ran.
  frames(60 * 3 - 10);
  EXPECT_FLOAT_EQ(line->color.a, 1.0f) << "whole for three seconds";
  // Now about 3.5 s in, midway through a fade that lasts from three to four seconds.
  frames(40);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_GT(line->color.a, 0.1f);
  EXPECT_LT(line->color.a, 0.9f) << "then fading";
  const float plate = banner->getComponent<Image>()->color.a;
  EXPECT_LT(plate, 0.7f) << "its plate with it";
  // About 250 frames in all, past the 240 that make four seconds.
  frames(40);
  EXPECT_FALSE(banner->activeSelf()) << "gone after four seconds";
}

TEST_F(DriveGoal, TheGatesCarrySignsThatSayWhatTheyAre) {
  for (const GameScene scene : {gameScenes::game, gameScenes::secondDrive}) {
    SCOPED_TRACE(std::string(scene.name));
    drive(scene);
    const struct {
      const char* board;
      const char* text;
    } signs[] = {{"Zones/FuelZone/Sign", "FUEL"},
                 {"Zones/WrongFuelZone/Sign", "CAR WASH"},
                 {"Zones/DeliveryPoint/Sign", "DELIVERY"}};
    for (const auto& s : signs) {
      const auto* label = engine().find(s.board)->getComponent<WorldLabel>();
      ASSERT_NE(label, nullptr) << s.board;
      EXPECT_EQ(label->text, s.text);
    }
    // On the second pass a count of six would mean that the first scene's labels had stayed
    // registered.
    EXPECT_EQ(WorldLabelRegistry::of(engine()).labels().size(), 3u) << "the scene's, and only while shown";
  }
}

TEST_F(DriveGoal, ADeliveryShowsItsTimeFuelAndTruckAndKeepsTheDrivesBestTime) {
  drive();
  deliverAfter(20.0);
  const std::string time = text("Canvas/LevelComplete/TimeText");
  // The delivery is noticed a frame or so after the wait, which can tip the time into the next
  // tenth.
  EXPECT_TRUE(time == "Time 0:20.0" || time == "Time 0:20.1") << time;
  const auto* c = engine().find("GameManager")->getComponent<GameControllerScript>();
  EXPECT_EQ(text("Canvas/LevelComplete/FuelText"),
            "Fuel left " + std::to_string(std::lround(c->MyTimer)) + " s");
  EXPECT_EQ(text("Canvas/LevelComplete/TruckText"), std::string(truckCatalog()[0].name));
  // Dropping the five characters of "Time " leaves the bare time, so both lines must show it in
  // the same format.
  EXPECT_EQ(text("Canvas/LevelComplete/BestText"), "Best " + time.substr(5));
  EXPECT_EQ(text("Canvas/LevelComplete/NewBestText"), "First delivery!");
  // Read from disk, not from memory, and kept in milliseconds: 20 s is 20'000, with a tenth of a
  // second allowed.
  const int first = onDisk(keys::bestTimeGame);
  EXPECT_NEAR(first, 20'000, 100) << "saved at once";
  EXPECT_EQ(stored(keys::bestTimeDrive2), test::kAbsent) << "the second drive keeps its own";
  frames(120);
  EXPECT_EQ(text("Canvas/LevelComplete/TimeText"), time) << "the clock stopped at the delivery";

  // Slower: the record stands.
  engine().scenes().reloadActiveScene();
  frames(2);
  // The old pointer belongs to the scene that was just replaced. The guide is not fetched again,
  // as deliverAfter() does not use it.
  truck = engine().find("Trucks/Truck0");
  deliverAfter(30.0);
  EXPECT_EQ(text("Canvas/LevelComplete/BestText"), "Best " + time.substr(5));
  EXPECT_EQ(text("Canvas/LevelComplete/NewBestText"), "");
  // Exactly the earlier number: a slower run must not rewrite the record even by a millisecond.
  EXPECT_EQ(onDisk(keys::bestTimeGame), first);

  // Quicker: a new best.
  engine().scenes().reloadActiveScene();
  frames(2);
  truck = engine().find("Trucks/Truck0");
  deliverAfter(10.0);
  EXPECT_EQ(text("Canvas/LevelComplete/NewBestText"), "New best!");
  EXPECT_NEAR(onDisk(keys::bestTimeGame), 10'000, 100);
  // Swapping the first four letters turns "Time 0:10.0" into "Best 0:10.0".
  EXPECT_EQ(text("Canvas/LevelComplete/BestText"),
            text("Canvas/LevelComplete/TimeText").replace(0, 4, "Best"));
}

TEST_F(DriveGoal, AnUnreadableBestTimeCountsAsNoneAndIsReplaced) {
  // A negative time would beat any real one if it were compared, and the record could then never
  // be improved.
  prefs().setInt(keys::bestTimeGame, -70);
  // Saved before drive() starts the game, so the bad value is there from the outset.
  prefs().save();
  drive();
  deliverAfter(5.0);
  EXPECT_EQ(text("Canvas/LevelComplete/NewBestText"), "First delivery!");
  EXPECT_NEAR(onDisk(keys::bestTimeGame), 5'000, 100);
}

}  // namespace
}  // namespace lh
