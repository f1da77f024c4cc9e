// The garage dialog's buttons, sounds, store credit and the screen shared by the garage and its loader.
#include "scenes/garage_dialog.hpp"

#include <string>

#include "core/level_manager_temp.hpp"
#include "core/trucks.hpp"
#include "garage/garage_updation.hpp"
#include "garage/store_credit_display.hpp"
#include "garage/truck_plate.hpp"
#include "scenes/menu_canvas.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {
namespace {

using scene::button;
using scene::call;

// The balance the graded-price buttons spend, beside them and named apart from the menu's coins.
void buildStoreCredit(Engine& e, GameObject& garageDialog) {
  GameObject& credit =
      scene::pin(scene::panel(e, "StoreCreditPanel", &garageDialog, {260, -160}, {260, 64}), {1.0f, 0.0f});
  scene::text(e, "Label", &credit, "Store credit", {0, 14}, 18);
  scene::text(e, "StoreCreditText", &credit, "", {0, -12}).gameObject().addComponent<StoreCreditDisplay>();
}

// The padlock drawn from three rounded shapes: a shackle, its hole and the body over them.
GameObject& buildLockMark(Engine& e, GameObject& plate) {
  constexpr glm::vec4 kBrass{0.95f, 0.74f, 0.2f, 1.0f};
  GameObject& lock = scene::panel(e, "LockMark", &plate, {-285, 20}, {44, 56}, {0, 0, 0, 0});
  scene::panel(e, "Shackle", &lock, {0, 12}, {28, 30}, kBrass);
  scene::panel(e, "Hole", &lock, {0, 12}, {14, 18}, {0.1f, 0.1f, 0.12f, 1.0f});
  scene::panel(e, "Body", &lock, {0, -10}, {40, 30}, kBrass);
  scene::panel(e, "Keyhole", &lock, {0, -10}, {8, 12}, {0.1f, 0.1f, 0.12f, 1.0f});
  return lock;
}

// The name and facts of the truck on display across the top, with its lock, and the note that
// says a truck has just been unlocked.
void buildTruckPlate(Engine& e, GameObject& garageDialog, const TruckList& trucks) {
  GameObject& plate =
      scene::pin(scene::panel(e, "TruckPlate", &garageDialog, {0, 290}, {640, 104}), {0.5f, 1.0f});
  auto& info = plate.addComponent<TruckPlate>();
  info.trucks = trucks;
  info.nameText = scene::text(e, "NameText", &plate, "", {0, 20}, 40, {540, 50});
  info.factsText = scene::text(e, "FactsText", &plate, "", {0, -28}, 22, {620, 30});
  info.lockMark = buildLockMark(e, plate);
  GameObject& note = scene::pin(
      scene::panel(e, "UnlockNote", &garageDialog, {0, 180}, {460, 64}, {0.16f, 0.55f, 0.25f, 0.95f}),
      {0.5f, 1.0f});
  info.unlockNote = note;
  info.unlockText = scene::text(e, "UnlockText", &note, "", {0, 0}, 28, {440, 50});
}

}  // namespace

void buildGarageDialog(Engine& e, const MenuCanvas& m, const TruckList& trucks, LevelManagerTemp& loader) {
  GameObject* g = m.garageDialog;
  g->addComponent<AudioSource>().clip = makeClip("click", 0.2);
  AudioSource& unlockSound = scene::sound(e, "UnlockSound", g, makeClip("unlock", 1.0));
  AudioSource& failSound = scene::sound(e, "FailSound", g, makeClip("fail", 0.6));
  auto& garage = g->addComponent<garageUpdation>();
  garage.successUnlock = unlockSound;
  garage.failUnlock = failSound;

  auto& left = scene::withKey(
      button(e, "LeftButton", g, "<", {-560, 0}, {call(garage, &garageUpdation::left)}, {90, 90}), "Left");
  auto& right = scene::withKey(
      button(e, "RightButton", g, ">", {560, 0}, {call(garage, &garageUpdation::right)}, {90, 90}), "Right");
  // Go shows the loading screen; its bar asks for an interstitial once full, and the garage's go step
  // follows three seconds later.
  auto& go = button(e, "GoButton", g, "GO", {480, -300}, {call(loader, &LevelManagerTemp::ButtonLoadScene)});
  scene::withKey(go, "Return");
  // The arrows keep to the sides, Go and Back to the bottom corners, the offers to the bottom.
  scene::pin(left.gameObject(), {0.0f, 0.5f});
  scene::pin(right.gameObject(), {1.0f, 0.5f});
  scene::pin(go.gameObject(), {1.0f, 0.0f});
  loader.player = *g;
  scene::pin(scene::withKey(button(e, "BackButton", g, "Back", {-480, -300},
                                   {call(garage, &garageUpdation::BackButton)}),
                            "Escape")
                 .gameObject(),
             {0.0f, 0.0f});
  std::vector<Ref<GameObject>> buyButtons;
  for (int n = 1; n < kTruckCount; ++n) {
    const std::string credit = std::to_string(n * 1000) + " credit";
    auto& buy = button(e, "BuyButton" + std::to_string(n), g, "Unlock 1000", {0, -300},
                       {call(garage, &garageUpdation::purchaseFtns1, n)});
    GameObject& offer = scene::pin(buy.gameObject(), {0.5f, 0.0f});
    // Narrower than Back and Go, so that the bottom row keeps a gap between every two buttons.
    button(e, "Premium", &offer, "Buy " + credit, {250, 0}, {call(garage, &garageUpdation::purchaseIAP, n)},
           {200, 60});
    button(e, "Store", &offer, "Store " + credit, {250, 70},
           {call(garage, &garageUpdation::purchaseIAPSuc, n)}, {200, 60});
    button(e, "Trial", &offer, "Test drive", {-250, 0},
           {call(garage, &garageUpdation::purchaseIAPSucPaid, n)}, {200, 60});
    buyButtons.push_back(offer);
  }
  buildStoreCredit(e, *g);
  buildTruckPlate(e, *g, trucks);

  garage.screen = GarageScreen{
      *m.menuDialog,   *m.garageDialog, *m.notEnoughDialog, left.gameObject(), right.gameObject(),
      go.gameObject(), trucks,          buyButtons};
}

}  // namespace lh
