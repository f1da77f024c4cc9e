// MenuScript's dialogs, coin display and coin grant.
#include "menu/menu_script.hpp"

#include <string>

#include "core/keys.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/references.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/settings/settings.hpp"
#include "platform/store/prefs.hpp"

namespace lh {
namespace {
// Switches the menu's dialogs on button presses and keeps coins and progress in the stored
// preferences. No record of the open dialog is held here: each handler shows and hides the objects
// it names and leaves the others as they are. A coin grant goes only to the store, and update
// reads the balance back every frame, so the display needs no notice from whoever changes it.
constexpr int kCoinReward = 1000;
}  // namespace

void MenuScript::start() {
  menuDailog->setActive(true);
  garageDailog->setActive(false);
  exitDialog->setActive(false);
  const int chosen = service<Prefs>().getInt(keys::car);
  // Shows the matching truck and hides none; a stored number outside the list shows nothing and
  // leaves truck unset.
  for (std::size_t slot = 0; slot < Trucks.size(); ++slot) {
    if (static_cast<int>(slot) != chosen) continue;
    Trucks[slot]->setActive(true);
    truck = Trucks[slot];
  }
}

// Every reader of "coinsReward" starts from the same balance, so what the menu shows is what a
// reward adds to and what a purchase spends.
void MenuScript::update() {
  CoinText->setText(std::to_string(service<Prefs>().getInt(keys::coinsReward, keys::kStartingCoins)));
}

// Leaves saving to the caller: BtnController's mailbox poll saves after this returns, which also
// stores the new balance. A balance of 3000 becomes 4000.
void MenuScript::MyCoinsGet() {
  service<Prefs>().setInt(keys::coinsReward,
                          service<Prefs>().getInt(keys::coinsReward, keys::kStartingCoins) + kCoinReward);
  garageDailog->setActive(true);
  menuDailog->setActive(false);
}

void MenuScript::My_levelsGet() {
  // Written before the reload, so the scripts of the reloaded scene find the raised value.
  service<Prefs>().setInt(keys::unlock, service<Prefs>().getInt(keys::unlock) + 1);
  scenes().reloadActiveScene();
}

void MenuScript::playClick() { gameObject().requireComponent<AudioSource>().play(); }

void MenuScript::playReward() { rewardAud->play(); }

void MenuScript::playBtnScript() {
  playClick();
  garageDailog->setActive(true);
  menuDailog->setActive(false);
}

void MenuScript::moreBtnScript() {
  playClick();
  service<Device>().openLink(service<const Settings>().developerPageLink);
}

void MenuScript::rateBtnScript() {
  playClick();
  service<Device>().openLink(service<const Settings>().storePageLink);
}

void MenuScript::privacyBtnScript() {
  playClick();
  PrivacyDialog->setActive(true);
  menuDailog->setActive(false);
}

void MenuScript::QuitBtnScript() {
  playClick();
  exitDialog->setActive(true);
  menuDailog->setActive(false);
}

void MenuScript::noBtnScript() {
  playClick();
  exitDialog->setActive(false);
  menuDailog->setActive(true);
}

void MenuScript::yesBtnScript() {
  playClick();
  service<Device>().requestQuit();
}

void MenuScript::BackBtnScript() {
  playClick();
  garageDailog->setActive(true);
}

// The way back to the menu from the garage, privacy and not-enough-coins dialogs alike; the exit
// dialog is left to noBtnScript.
void MenuScript::okBtnScript() {
  playClick();
  menuDailog->setActive(true);
  NotEnoughPanelDailog->setActive(false);
  garageDailog->setActive(false);
  PrivacyDialog->setActive(false);
}

// With the keys gone, update shows kStartingCoins from its next run.
void MenuScript::playerprefsdelete() { service<Prefs>().deleteAll(); }

void MenuScript::references(ReferenceVisitor& v) const {
  v.optional("sound", sound);  // nothing reads it: the click is the object's own source
  v.required("rewardAud", rewardAud);
  v.required("menuDailog", menuDailog);
  v.required("garageDailog", garageDailog);
  v.required("exitDialog", exitDialog);
  v.required("PrivacyDialog", PrivacyDialog);
  v.required("NotEnoughPanelDailog", NotEnoughPanelDailog);
  v.required("Trucks", Trucks);
  v.required("CoinText", CoinText);
}

}  // namespace lh
