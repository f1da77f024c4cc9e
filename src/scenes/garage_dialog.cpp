// The garage dialog's buttons, sounds and the screen shared by the garage and its loader.
#include "scenes/garage_dialog.hpp"

#include <string>

#include "core/level_manager.hpp"
#include "core/scene_names.hpp"
#include "core/trucks.hpp"
#include "garage/garage_updation.hpp"
#include "scenes/menu_canvas.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {

using scene::button;
using scene::call;

void buildGarageDialog(Engine& e, const MenuCanvas& m, const TruckList& trucks, LevelManager& loader) {
  GameObject* g = m.garageDialog;
  g->addComponent<AudioSource>().clip = makeClip("click", 0.2);
  AudioSource& unlockSound = scene::sound(e, "UnlockSound", g, makeClip("unlock", 1.0));
  AudioSource& failSound = scene::sound(e, "FailSound", g, makeClip("fail", 0.6));
  auto& garage = g->addComponent<garageUpdation>();
  garage.successUnlock = unlockSound;
  garage.failUnlock = failSound;

  auto& left = button(e, "LeftButton", g, "<", {-560, 0}, {call(garage, &garageUpdation::left)}, {90, 90});
  auto& right = button(e, "RightButton", g, ">", {560, 0}, {call(garage, &garageUpdation::right)}, {90, 90});
  // Go leaves the garage with the truck on display stored, then shows the loader's bar while the
  // drive loads (the loader's newer background load takes over the garage's plain switch).
  auto& go = button(e, "GoButton", g, "GO", {480, -300},
                    {call(garage, &garageUpdation::GoButton),
                     [ref = Ref<LevelManager>(loader)] { ref->LoadLevel(std::string(sceneNames::game)); }});
  button(e, "BackButton", g, "Back", {-480, -300}, {call(garage, &garageUpdation::BackButton)});
  std::vector<Ref<GameObject>> buyButtons;
  for (int n = 1; n < kTruckCount; ++n) {
    auto& buy = button(e, "BuyButton" + std::to_string(n), g, "Unlock 1000", {0, -300},
                       {call(garage, &garageUpdation::purchaseFtns1, n)});
    GameObject& offer = buy.gameObject();
    button(e, "Premium", &offer, "Buy " + std::to_string(n * 1000), {260, 0},
           {call(garage, &garageUpdation::purchaseIAP, n)});
    button(e, "Store", &offer, "Store", {260, 70}, {call(garage, &garageUpdation::purchaseIAPSuc, n)});
    button(e, "Trial", &offer, "Test drive", {-260, 0},
           {call(garage, &garageUpdation::purchaseIAPSucPaid, n)});
    buyButtons.push_back(offer);
  }

  garage.screen = GarageScreen{
      *m.menuDialog,   *m.garageDialog, *m.notEnoughDialog, left.gameObject(), right.gameObject(),
      go.gameObject(), trucks,          buyButtons};
  loader.screen = garage.screen;
}

}  // namespace lh
