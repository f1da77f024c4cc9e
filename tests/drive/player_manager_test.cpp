// The fuel-zone flag: only a zone tagged exactly "Fuel" counts.
#include "drive/player_manager.hpp"

#include <gtest/gtest.h>

#include "platform/physics/collider.hpp"
#include "support/script_fixture.hpp"

namespace lh {
namespace {

class FuelZone : public test::ScriptFixture {
 protected:
  FuelZone() {
    engine.build([&] { player = &object("Truck0").addComponent<PlayerManager>(); });
  }
  Collider& zone(const std::string& tag) {
    Collider* c = nullptr;
    engine.build([&] {
      GameObject& o = object("Zone" + tag);
      o.setTag(tag);
      c = &o.addComponent<Collider>();
      c->isTrigger = true;
    });
    return *c;
  }
  PlayerManager* player = nullptr;
};

TEST_F(FuelZone, StayInAFuelZoneSetsTheFlagAndLeavingItClearsIt) {
  Collider& fuel = zone("Fuel");
  player->onTriggerStay(fuel);
  EXPECT_TRUE(player->isFueling);
  player->onTriggerStay(fuel);
  EXPECT_TRUE(player->isFueling);
  player->onTriggerExit(fuel);
  EXPECT_FALSE(player->isFueling);
  EXPECT_FALSE(player->IsinParking);
}

TEST_F(FuelZone, OtherTagsNeitherSetNorClearTheFlag) {
  Collider& fuel = zone("Fuel");
  for (const char* tag : {"fuel", "FUEL", "Fuel ", "Untagged", ""}) {
    SCOPED_TRACE(tag);
    Collider& other = zone(tag);
    player->onTriggerStay(other);
    EXPECT_FALSE(player->isFueling);
    player->onTriggerStay(fuel);
    player->onTriggerExit(other);
    EXPECT_TRUE(player->isFueling) << "leaving another zone keeps the truck fueling";
    player->onTriggerExit(fuel);
  }
}

}  // namespace
}  // namespace lh
