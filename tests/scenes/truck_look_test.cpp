// The trucks as the game's scenes build them: their parts by body kind, sizes, colours and wheels.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "core/scene_names.hpp"
#include "core/truck_tuning.hpp"
#include "core/trucks.hpp"
#include "platform/engine/shape.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

// Measures the trucks that the scenes build by walking their objects and reading the shapes on
// them. A recursive walk merges the shapes into one bounding box, with or without the wheels,
// while single parts are looked up by name among a truck's direct children. The tests compare both
// with the truck catalogue's row for the same slot. The fixture starts the game, whose first scene
// holds the showroom trucks; the last test leaves it for a drive scene to look at the wheels
// there.
struct Bounds {
  // Starts inside out, so the first shape merged in sets both ends; with no shape at all the size
  // stays negative.
  glm::vec3 min{1e9f};
  glm::vec3 max{-1e9f};
  glm::vec3 size() const { return max - min; }
};

// The shapes under `object`, in the truck's frame (showroom trucks stand unturned at the origin);
// without the wheels unless `wheels`.
void addShapes(const GameObject& object, Bounds& b, bool wheels = true) {
  // Matches names that begin with "Axle" and returns before the children are visited, so the hubs
  // are left out with their wheels.
  if (!wheels && object.name().rfind("Axle", 0) == 0) return;
  if (const auto* shape = object.getComponent<Shape>()) {
    // Takes half the size to each side along the world axes and ignores rotation, which is why the
    // truck must stand unturned.
    b.min = glm::min(b.min, object.transform().position() - shape->size * 0.5f);
    b.max = glm::max(b.max, object.transform().position() + shape->size * 0.5f);
  }
  for (const GameObject* child : object.children()) addShapes(*child, b, wheels);
}

// Looks at direct children only and compares the whole name. A missing part and a part without a
// shape both give null.
const Shape* shapeOf(GameObject& truck, const std::string& part) {
  GameObject* object = nullptr;
  for (GameObject* child : truck.children())
    if (child->name() == part) object = child;
  return object ? object->getComponent<Shape>() : nullptr;
}

class TruckLook : public test::GameFixture {
 protected:
  TruckLook() {
    game().start();
    frames(1);
  }
  // Returns a reference, so a missing truck has to end the test with an exception.
  GameObject& showroomTruck(int slot) {
    GameObject* truck = engine().find("Showroom/Trucks/Truck" + std::to_string(slot));
    if (!truck) throw std::runtime_error("no showroom truck " + std::to_string(slot));
    return *truck;
  }
  Bounds bounds(int slot) {
    Bounds b;
    addShapes(showroomTruck(slot), b);
    return b;
  }
};

TEST_F(TruckLook, EveryTruckHasAFrameACabWithWindowsAndLightsAndWheelsWithHubsInItsRowsColour) {
  for (int slot = 0; slot < kTruckCount; ++slot) {
    const TruckModel& model = truckCatalog()[static_cast<std::size_t>(slot)];
    SCOPED_TRACE(std::string(model.name));
    GameObject& truck = showroomTruck(slot);
    // A failed EXPECT lets the loop go on, so one run lists every missing part; the cab is
    // asserted afterwards because it is dereferenced next.
    for (const char* part : {"Chassis", "Cab", "Windscreen", "SideWindows", "HeadlightLeft", "HeadlightRight",
                             "Bumper", "TaillightLeft", "TaillightRight"})
      EXPECT_NE(shapeOf(truck, part), nullptr) << part;
    ASSERT_NE(shapeOf(truck, "Cab"), nullptr);
    EXPECT_EQ(glm::vec3(shapeOf(truck, "Cab")->color), model.color) << "the cab wears the row's colour";
    EXPECT_EQ(shapeOf(truck, "Cab")->size, model.cab);

    int wheels = 0;
    for (GameObject* child : truck.children()) {
      if (child->name().rfind("Axle", 0) != 0) continue;
      // One "Axle" object stands for the pair of wheels, so the count is compared with the axles,
      // not with twice their number.
      ++wheels;
      ASSERT_EQ(child->children().size(), 1u);
      const Shape* hub = child->children()[0]->getComponent<Shape>();
      ASSERT_NE(hub, nullptr);
      EXPECT_GT(hub->color.r, 0.5f) << "a light hub on a dark tyre";
      EXPECT_LT(child->getComponent<Shape>()->color.r, 0.2f);
    }
    EXPECT_EQ(wheels, model.axles) << "a pair of wheels on every axle";

    // What is drawn is what a driven truck collides with: the body keeps to the table's boxes
    // (bumper and lamps may stand a hand's width proud of them, the wheels below).
    const VehicleTuning tuning = truckTuning(model);
    // This box includes the wheels and serves for the ends and the ground; `body` leaves them out
    // for the width and the underside.
    const Bounds b = bounds(slot);
    Bounds body;
    addShapes(truck, body, false);
    // The load is centred on the origin and the cab stands in front of it: a load 4 long with a
    // cab 2 long reaches from -2 to 4.
    const float front = model.cargo.z / 2 + model.cab.z;
    EXPECT_NEAR(b.max.z, front, 0.2f);
    EXPECT_NEAR(b.min.z, -model.cargo.z / 2, 0.1f);
    EXPECT_LE(body.size().x, std::max(model.cab.x, model.cargo.x) + 0.2f);
    // A wheel's centre is one radius above the ground, so the body may hang at most 0.25 below the
    // axles.
    EXPECT_GE(body.min.y, model.wheelRadius - 0.25f) << "the body rides on the wheels";
    EXPECT_NEAR(b.min.y, 0.0f, 1e-4f) << "the wheels stand on the ground";
    EXPECT_EQ(tuning.chassis.size(), 2u) << "the collision shape is still the cab and load boxes";
  }
}

TEST_F(TruckLook, EachBodyKindBuildsItsOwnLoad) {
  const struct {
    int slot;
    BodyKind kind;
    // The first part listed is the main one, whose shape is compared with `main`; the others only
    // have to exist.
    std::vector<std::string> parts;
    Shape::Kind main;  // the shape of the first part
  } cases[] = {
      {0, BodyKind::Bed, {"Bed", "BedInside"}, Shape::Kind::Box},
      {2, BodyKind::Box, {"Box"}, Shape::Kind::Box},
      {4, BodyKind::Tank, {"Tank", "TankCradle"}, Shape::Kind::Cylinder},
      {5, BodyKind::Tipper, {"Tipper", "TipperInside"}, Shape::Kind::Box},
      {3, BodyKind::Logs, {"Log0", "Log2", "Flatbed", "Headboard", "TailPost"}, Shape::Kind::Cylinder},
      {9, BodyKind::Trailer, {"Trailer", "FifthWheel"}, Shape::Kind::Box},
      {15, BodyKind::RoadTrain, {"Trailer0", "Trailer1", "Drawbar"}, Shape::Kind::Box},
  };
  for (const auto& c : cases) {
    const TruckModel& model = truckCatalog()[static_cast<std::size_t>(c.slot)];
    SCOPED_TRACE(std::string(model.name));
    // Ties the slot number to its kind, so a reordered catalogue stops here and not at a puzzling
    // missing part.
    ASSERT_EQ(model.body, c.kind);
    GameObject& truck = showroomTruck(c.slot);
    for (const std::string& part : c.parts) EXPECT_NE(shapeOf(truck, part), nullptr) << part;
    ASSERT_NE(shapeOf(truck, c.parts[0]), nullptr);
    EXPECT_EQ(shapeOf(truck, c.parts[0])->kind, c.main);
    // No other kind's load.
    for (const char* other : {"Bed", "Box", "Tank", "Tipper", "Log0", "Trailer", "Trailer0"}) {
      // Names the case lists itself are skipped. "Trailer" and "Trailer0" are different names
      // here, so a road train must not have a plain "Trailer".
      if (std::find(c.parts.begin(), c.parts.end(), other) == c.parts.end()) {
        EXPECT_EQ(shapeOf(truck, other), nullptr) << other;
      }
    }
  }
  // A tank lies along the truck: the renderer turns a cylinder about its odd axis.
  const Shape& tank = *shapeOf(showroomTruck(4), "Tank");
  EXPECT_GT(tank.size.z, 2.0f * tank.size.x);
  EXPECT_EQ(tank.size.x, tank.size.y);
  // The road train's two trailers fill its load length with a gap between them.
  const Shape& first = *shapeOf(showroomTruck(15), "Trailer0");
  // Two equal trailers with a gap must each be shorter than half the load: for a load of 20, less
  // than 10.
  EXPECT_LT(first.size.z, truckCatalog()[15].cargo.z / 2);
}

TEST_F(TruckLook, TheRoadTrainIsTheLongestAndThePickupTheSmallest) {
  // Both searches start from slot 0, so the loop begins at 1; on a tie the lower slot stays.
  int longest = 0;
  int smallest = 0;
  for (int slot = 1; slot < kTruckCount; ++slot) {
    if (bounds(slot).size().z > bounds(longest).size().z) longest = slot;
    // The volume is that of the whole bounding box, wheels and empty space included, not the sum
    // of the parts.
    const auto volume = [](const Bounds& b) { return b.size().x * b.size().y * b.size().z; };
    if (volume(bounds(slot)) < volume(bounds(smallest))) smallest = slot;
  }
  EXPECT_EQ(truckCatalog()[static_cast<std::size_t>(longest)].body, BodyKind::RoadTrain);
  EXPECT_EQ(longest, 15);
  EXPECT_EQ(smallest, 0) << "the pickup";
  EXPECT_GT(bounds(15).size().z, 3.0f * bounds(0).size().z);
}

TEST_F(TruckLook, TheDrivenTruckAndTheTrafficHaveHubsOnTheirWheels) {
  engine().scenes().loadScene(gameScenes::game.buildIndex);
  frames(2);
  ASSERT_EQ(engine().scenes().activeScene().name, gameScenes::game.name);
  // A driven truck names its wheels "Wheel" and a traffic car "Axle", but both carry the hub as a
  // child of the wheel.
  GameObject* wheel = engine().find("Trucks/Truck0/Wheel0");
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->children().size(), 1u);
  EXPECT_EQ(wheel->children()[0]->name(), "Hub");
  EXPECT_NE(engine().find("Trucks/Truck0/Windscreen"), nullptr);
  // The full path is looked up, so finding the hub also proves that the car and its axle are
  // there.
  GameObject* car = engine().find("Traffic/Car0/Axle0/Hub");
  EXPECT_NE(car, nullptr);
}

}  // namespace
}  // namespace lh
