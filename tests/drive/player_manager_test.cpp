// The fuel-zone flag on real Bullet: a body sliding through a zone tagged exactly "Fuel" is fueling
// inside it and not after; any other tag leaves the flag alone.
#include "drive/player_manager.hpp"

#include <gtest/gtest.h>

#include "support/physics_scene.hpp"

namespace lh {
namespace {

class FuelZone : public test::PhysicsScene {
 protected:
  FuelZone() { ground(); }
  // A box standing in for the truck in lane `x`, sliding along +z at 10 m/s through a zone at z = 10.
  PlayerManager& truckThroughZone(float x, const std::string& tag) {
    zone("Zone" + tag, tag, {x, 1, 10}, {8, 3, 6});
    BoxCollider& body = box("Truck" + tag, {x, 0.6f, 0}, {2, 1, 4}, 1000.0f, "Player");
    PlayerManager* player = nullptr;
    engine.build([&] { player = &body.gameObject().addComponent<PlayerManager>(); });
    frames(1);
    body.setVelocity({0, 0, 10});
    return *player;
  }
};

TEST_F(FuelZone, DrivingThroughAFuelZoneSetsTheFlagInsideAndClearsItAfter) {
  PlayerManager& player = truckThroughZone(0, "Fuel");
  frames(20);  // the front of the truck not yet at the zone
  EXPECT_FALSE(player.isFueling);
  frames(40);  // about 1 s later: inside
  EXPECT_TRUE(player.isFueling);
  frames(60);  // through and out
  EXPECT_FALSE(player.isFueling);
  EXPECT_FALSE(player.IsinParking);
}

TEST_F(FuelZone, OnlyTheExactTagFuels) {
  std::vector<std::pair<std::string, PlayerManager*>> lanes;
  float x = 0;
  for (const char* tag : {"fuel", "FUEL", "Fuel ", "Untagged"})
    lanes.emplace_back(tag, &truckThroughZone(x += 20, tag));
  for (int i = 0; i < 120; ++i) {
    frames(1);
    for (const auto& [tag, player] : lanes) EXPECT_FALSE(player->isFueling) << tag << " at frame " << i;
  }
}

}  // namespace
}  // namespace lh
