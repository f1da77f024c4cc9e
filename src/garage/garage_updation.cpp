// garageUpdation: truck view, browsing, purchases and the go step.
#include "garage/garage_updation.hpp"

#include <stdexcept>
#include <string>

#include "core/keys.hpp"
#include "core/scene_names.hpp"
#include "platform/engine/references.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/store/prefs.hpp"

namespace lh {
namespace {
// Runs the truck garage: the arrows change which truck is shown, and the buy and next buttons
// follow from whether it is owned. No field holds the current truck; right and left find it by
// scanning screen.Trucks, so exactly one should be shown while browsing. Truck 0 has no buy
// button, so truck t uses PurchaseButtons[t - 1]. purchaseFtns1 and payFromStoreCredit spend two
// separate balances but record ownership under the same carPurchased key, and onEnable returns the
// view to truck 0.
constexpr int kFlatPrice = 1000;
constexpr int kPricePerTruckNumber = 1000;
}  // namespace

void garageUpdation::onEnable() {
  screen.Trucks.at(0)->setActive(true);
  // Truck 0 has nothing to its left, so this arrow stays hidden until showTruck runs.
  screen.leftbutton->setActive(false);
  screen.rightbutton->setActive(true);
  screen.nextbutton->setActive(true);
  for (const auto& button : screen.PurchaseButtons) button->setActive(false);
  for (std::size_t i = 1; i < screen.Trucks.size(); ++i) screen.Trucks[i]->setActive(false);
}

void garageUpdation::playClick() { gameObject().requireComponent<AudioSource>().play(); }

// Maps truck 3 to index 2, and throws for 0 or a number past the list. The purchase methods call
// it first, so a bad number fails before a balance is touched.
const Ref<GameObject>& garageUpdation::buyButton(int truckNumber) const {
  if (truckNumber < 1 || truckNumber > static_cast<int>(screen.PurchaseButtons.size()))
    throw std::out_of_range("no buy button for truck " + std::to_string(truckNumber));
  return screen.PurchaseButtons[static_cast<std::size_t>(truckNumber - 1)];
}

void garageUpdation::showTruck(int t) {
  const auto shown = static_cast<std::size_t>(t);
  for (std::size_t i = 0; i < screen.Trucks.size(); ++i)
    if (i != shown) screen.Trucks[i]->setActive(false);
  screen.Trucks.at(shown)->setActive(true);
  // Once the player has browsed, both arrows stay, also on the first and the last truck.
  screen.leftbutton->setActive(true);
  screen.rightbutton->setActive(true);
  // For truck 0 the index to spare is -1, which matches none, so all buy buttons are hidden.
  for (std::size_t i = 0; i < screen.PurchaseButtons.size(); ++i)
    if (static_cast<int>(i) != t - 1) screen.PurchaseButtons[i]->setActive(false);
  if (t == 0) {
    screen.nextbutton->setActive(true);
    return;
  }
  const bool unlocked = truckOwned(service<Prefs>(), t);
  screen.nextbutton->setActive(unlocked);
  // Exactly one of next and buy is shown for trucks above 0.
  buyButton(t)->setActive(!unlocked);
}

void garageUpdation::right() {
  playClick();
  // The loop stops short of the last truck, so a press there only clicks. The return after
  // showTruck matters: going on, the scan would meet the truck just shown and step again, up to
  // the last one.
  for (std::size_t k = 0; k + 1 < screen.Trucks.size(); ++k) {
    if (!truckShown(screen.Trucks[k])) continue;
    showTruck(static_cast<int>(k) + 1);
    return;
  }
}

void garageUpdation::left() {
  playClick();
  // The test comes before the decrement, so with 16 trucks k runs from 15 down to 1. Truck 0 is
  // left out, and an empty list ends at once.
  for (std::size_t k = screen.Trucks.size(); k-- > 1;) {
    if (!truckShown(screen.Trucks[k])) continue;
    showTruck(static_cast<int>(k) - 1);
    return;
  }
}

void garageUpdation::purchaseFtns1(int ButtonNumber) {
  const Ref<GameObject>& button = buyButton(ButtonNumber);
  Prefs& store = service<Prefs>();
  // The same starting balance as the menu shows, so a new player spends from what they see.
  const int balance = store.getInt(keys::coinsReward, keys::kStartingCoins);
  // A balance of exactly 1000 is enough and leaves 0.
  if (balance < kFlatPrice) {
    failUnlock->play();
    screen.NotEnoughPriceDailog->setActive(true);
    return;
  }
  store.setInt(keys::coinsReward, balance - kFlatPrice);
  store.setInt(keys::carPurchased(ButtonNumber), 1);
  button->setActive(false);
  screen.nextbutton->setActive(true);
  successUnlock->play();
}

void garageUpdation::purchaseIAP(int ButtonNumber) { payFromStoreCredit(ButtonNumber); }

void garageUpdation::purchaseIAPSuc(int ButtonNumber) { payFromStoreCredit(ButtonNumber); }

void garageUpdation::payFromStoreCredit(int truckNumber) {
  const Ref<GameObject>& button = buyButton(truckNumber);
  Prefs& store = service<Prefs>();
  const int balance = store.getInt(keys::coins, keys::kStartingStoreCredit);
  // The price grows with the truck number: truck 3 costs 3000, so a balance of 2999 is refused.
  const int price = truckNumber * kPricePerTruckNumber;
  if (balance < price) {
    // Unlike purchaseFtns1, a refusal here also closes the garage dialog and hides the trucks.
    screen.garageDailog->setActive(false);
    screen.NotEnoughPriceDailog->setActive(true);
    hideTrucks(screen.Trucks);
    return;
  }
  store.setInt(keys::coins, balance - price);
  store.setInt(keys::carPurchased(truckNumber), 1);
  button->setActive(false);
  screen.nextbutton->setActive(true);
}

void garageUpdation::purchaseIAPSucPaid(int ButtonNumber) {
  buyButton(ButtonNumber)->setActive(false);
  screen.nextbutton->setActive(true);
}

void garageUpdation::GoButton() {
  playClick();
  // Has to come before hideTrucks, since the choice is carried by which truck is shown.
  storeShownTruck(service<Prefs>(), screen.Trucks);
  screen.garageDailog->setActive(false);
  // The switch happens at the end of the frame; until then the trucks are still this scene's.
  scenes().loadScene(gameScenes::game.name);
  hideTrucks(screen.Trucks);
}

void garageUpdation::BackButton() {
  playClick();
  screen.menuDailog->setActive(true);
  screen.garageDailog->setActive(false);
}

void garageUpdation::references(ReferenceVisitor& v) const {
  screen.references(v, false);
  v.required("successUnlock", successUnlock);
  v.required("failUnlock", failUnlock);
}

}  // namespace lh
