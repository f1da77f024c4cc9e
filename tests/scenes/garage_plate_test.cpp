// The garage as the menu scene builds it: the plate over the showroom and the camera on the whole truck.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "core/keys.hpp"
#include "core/truck_facts.hpp"
#include "core/trucks.hpp"
#include "garage/rg_rotate_around.hpp"
#include "platform/engine/shape.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/view/camera.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

// Works the garage through its real buttons and reads the results back from named objects in the
// scene. The constructor starts the game and presses Play, so each test begins in the garage with
// the first truck on display. A press runs one frame after the click, and the checks then read the
// texts and which objects are active. Presses build on each other: a test stays on the truck it
// last browsed to, and stored coins and purchases carry on to its later steps. The camera test
// also sets the orbit angle directly and measures the truck's corners from the camera's transform.
class GaragePlate : public test::GameFixture {
 protected:
  GaragePlate() {
    game().start();
    frames(1);
    press("Canvas/MenuDialog/PlayButton");
  }
  // Throws on a missing object, because a failed gtest assertion in here would only leave this
  // helper and let the test run on.
  void press(const std::string& path) {
    GameObject* object = engine().find(path);
    if (!object) throw std::runtime_error("no " + path);
    object->getComponent<Button>()->click();
    frames(1);
  }
  std::string plate(const std::string& text) {
    return engine().find("Canvas/GarageDialog/TruckPlate/" + text)->getComponent<Text>()->text();
  }
  bool shown(const std::string& path) {
    return engine().find("Canvas/GarageDialog/" + path)->activeInHierarchy();
  }
  // Counts steps from the truck on display, so `slot` is the slot reached only when the first
  // truck is showing.
  void browseTo(int slot) {
    for (int i = 0; i < slot; ++i) press("Canvas/GarageDialog/RightButton");
  }
};

TEST_F(GaragePlate, NamesTheTruckOnDisplayWithItsFactsAndLocksTheLockedOnes) {
  EXPECT_EQ(plate("NameText"), "Pickup Mule");
  EXPECT_EQ(plate("FactsText"), factsLine(truckFacts(0)));
  // The line above builds its expected text with factsLine too, so this checks the content on its
  // own.
  EXPECT_NE(plate("FactsText").find("kW"), std::string::npos);
  EXPECT_FALSE(shown("TruckPlate/LockMark")) << "the first truck is everyone's";
  browseTo(1);
  EXPECT_EQ(plate("NameText"), "Dune Runner");
  EXPECT_EQ(plate("FactsText"), factsLine(truckFacts(1)));
  EXPECT_TRUE(shown("TruckPlate/LockMark"));
  // Stored while truck 1 is still on display, so the purchase is in place before the next press
  // brings up truck 2.
  prefs().setInt(keys::carPurchased(2), 1);
  press("Canvas/GarageDialog/RightButton");
  EXPECT_EQ(plate("NameText"), "Box Courier");
  EXPECT_FALSE(shown("TruckPlate/LockMark")) << "bought on an earlier visit";
  EXPECT_FALSE(shown("UnlockNote")) << "nothing was unlocked just now";
}

TEST_F(GaragePlate, AnUnlockIsConfirmedBrieflyAndOnlyForTheTruckItNames) {
  browseTo(1);
  press("Canvas/GarageDialog/BuyButton1");
  ASSERT_EQ(stored(keys::carPurchased(1)), 1);
  EXPECT_TRUE(shown("UnlockNote"));
  EXPECT_EQ(engine().find("Canvas/GarageDialog/UnlockNote/UnlockText")->getComponent<Text>()->text(),
            "Dune Runner unlocked");
  EXPECT_FALSE(shown("TruckPlate/LockMark"));
  // At 60 frames a second this is 2 s, inside the note's time; the 40 frames below bring it to
  // about 2.7 s, past it.
  frames(120);
  EXPECT_TRUE(shown("UnlockNote"));
  frames(40);
  EXPECT_FALSE(shown("UnlockNote")) << "gone after two and a half seconds";

  // Too few coins: nothing is unlocked and nothing is confirmed.
  prefs().setInt(keys::coinsReward, 10);
  press("Canvas/GarageDialog/RightButton");
  press("Canvas/GarageDialog/BuyButton2");
  // The earlier note has already run out, so one showing here could only come from this refused
  // purchase.
  EXPECT_FALSE(shown("UnlockNote"));
  EXPECT_TRUE(shown("TruckPlate/LockMark"));

  // Browsing on takes a note away at once.
  prefs().setInt(keys::coinsReward, 5000);
  press("Canvas/GarageDialog/BuyButton2");
  EXPECT_TRUE(shown("UnlockNote"));
  press("Canvas/GarageDialog/RightButton");
  // Only one frame has passed since the press, far too few for the note to have run out by itself.
  EXPECT_FALSE(shown("UnlockNote"));
}

// Where a point falls in the view, as a share of the half-width and half-height (inside within 1).
glm::vec2 inView(const Transform& camera, float fieldOfView, float aspect, glm::vec3 p) {
  const glm::vec3 d = p - camera.position();
  // Depth is measured along the view direction, not straight to the point, since the view widens
  // with that depth. The point must lie in front of the camera.
  const float depth = glm::dot(d, camera.forward());
  // With a field of view of 60 degrees and a depth of 10, the half-height is about 5.8, so a point
  // 2.9 above the axis gives a share of 0.5.
  const float halfHeight = std::tan(glm::radians(fieldOfView / 2)) * depth;
  return {std::abs(glm::dot(d, camera.right())) / (halfHeight * aspect),
          std::abs(glm::dot(d, camera.up())) / halfHeight};
}

TEST_F(GaragePlate, TheCameraKeepsTheWholeOfEveryTruckInViewFromEverySide) {
  GameObject& cameraObject = *engine().find("Showroom/Camera");
  auto& orbit = *cameraObject.getComponent<RG_RotateAround>();
  const float fov = cameraObject.getComponent<Camera>()->fieldOfView;
  float pickupDistance = 0.0f;
  for (int slot = 0; slot < kTruckCount; ++slot) {
    if (slot > 0) press("Canvas/GarageDialog/RightButton");
    frames(90);  // the framing eases over to the new truck
    GameObject& truck = *engine().find("Showroom/Trucks/Truck" + std::to_string(slot));
    // The box starts inside out, so the first shape found sets both ends.
    glm::vec3 min(1e9f);
    glm::vec3 max(-1e9f);
    // A lambda cannot call itself by name, so it is handed itself as the first argument.
    const auto add = [&](const auto& self, const GameObject& o) -> void {
      if (const auto* s = o.getComponent<Shape>()) {
        min = glm::min(min, o.transform().position() - s->size * 0.5f);
        max = glm::max(max, o.transform().position() + s->size * 0.5f);
      }
      for (const GameObject* c : o.children()) self(self, *c);
    };
    add(add, truck);
    if (slot == 0) pickupDistance = orbit.distance;
    for (float yaw = 0.0f; yaw < 360.0f; yaw += 30.0f) {
      // The angle is set on the orbit script, and the frame after it lets the camera move there
      // before it is measured.
      orbit.x = yaw;
      frames(1);
      // 4:3 (800 × 600) is the narrowest window; the plate and the buttons take the top and bottom fifth.
      for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` pick the sides: 5 is binary 101, which gives max.x, min.y and
        // max.z.
        const glm::vec3 p(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z);
        const glm::vec2 at = inView(cameraObject.transform(), fov, 4.0f / 3.0f, p);
        EXPECT_LT(at.x, 0.8f) << truckCatalog()[static_cast<std::size_t>(slot)].name << " at yaw " << yaw;
        EXPECT_LT(at.y, 0.8f) << truckCatalog()[static_cast<std::size_t>(slot)].name << " at yaw " << yaw;
      }
    }
  }
  // The orbit still holds the distance for the last slot here, compared with the one kept from
  // slot 0.
  EXPECT_GT(orbit.distance, 1.5f * pickupDistance) << "the road train needs the camera farther out";
}

}  // namespace
}  // namespace lh
