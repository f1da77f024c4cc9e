// The main menu's objects, references and buttons.
#include "scenes/menu_screen.hpp"

#include "ads/ad_shower.hpp"
#include "ads/reward_adm.hpp"
#include "core/music.hpp"
#include "menu/btn_controller.hpp"
#include "menu/menu_script.hpp"
#include "menu/policy.hpp"
#include "menu/type_writer_effect.hpp"
#include "platform/audio/audio_source.hpp"
#include "scenes/menu_canvas.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {

using scene::button;
using scene::call;
using scene::text;
using scene::withKey;

// Builds the screen in three passes: fixed texts, then the script objects, then the buttons. The
// order matters because MenuScript is handed the coin text made in the first pass, and the button
// handlers refer to the scripts made in the second. The panels themselves must already exist in
// the canvas passed in. Pointers to three of the scripts go back to the caller, which passes them
// on to the ad builders.
MenuScreen buildMenuScreen(Engine& e, const MenuCanvas& m, const TruckList& trucks) {
  text(e, "Question", m.exitDialog, "Leave the road for today?", {0, 50});
  text(e, "Notice", m.privacyDialog,
       "We store your progress on this device. Ads may use your advertising id.", {0, 120}, 22);
  text(e, "Message", m.notEnoughDialog, "Not enough coins. Watch a video to earn more.", {0, 50});
  text(e, "Message", m.updatePanel, "A new version of Longhaul is out.", {0, 60});
  // Created with no content; MenuScript receives this Text further down as its CoinText.
  Text& coinText = text(e, "CoinText", m.coinPanel, "", {20, 0});

  // The menu's own controller carries the click sound, its reward sound is a child.
  GameObject& menuManager = e.createObject("MenuManager");
  // This source sits on MenuManager itself, while the reward sound and the music each get a child
  // object, so each object carries a single AudioSource and clip.
  menuManager.addComponent<AudioSource>().clip = makeClip("click", 0.2);
  AudioSource& rewardAud = scene::sound(e, "RewardSound", &menuManager, makeClip("reward", 1.5));
  scene::sound(e, "Music", &menuManager, makeClip("menu theme", 95.0)).gameObject().addComponent<music>();
  auto& menu = menuManager.addComponent<MenuScript>();
  menu.rewardAud = rewardAud;
  menu.menuDailog = *m.menuDialog;
  menu.garageDailog = *m.garageDialog;
  menu.exitDialog = *m.exitDialog;
  menu.PrivacyDialog = *m.privacyDialog;
  menu.NotEnoughPanelDailog = *m.notEnoughDialog;
  // Listed by truck slot, as buildShowroom returns them, so position in the list is the slot
  // number.
  menu.Trucks = trucks;
  menu.CoinText = coinText;

  GameObject& title = text(e, "Title", m.menuDialog, "", {0, 210}, 48).gameObject();
  // The Text beside this component starts empty; the whole title is held in fullText instead.
  title.addComponent<TypeWriterEffect>().fullText = "LONGHAUL";

  auto& btnController = e.createObject("BtnController").addComponent<BtnController>();
  // This takes the whole MenuManager object, not its MenuScript component.
  btnController.coinsUpdate = menuManager;
  btnController.panelUpdate = *m.updatePanel;
  auto& policy = e.createObject("Policy").addComponent<Policy>();
  auto& rewardAdm = e.createObject("RewardAdm").addComponent<RewardAdm>();
  auto& adShower = e.createObject("AdShower").addComponent<AdShower>();

  GameObject* d = m.menuDialog;
  withKey(button(e, "PlayButton", d, "Play", {0, 100}, {call(menu, &MenuScript::playBtnScript)}), "Return");
  // One click reaches three scripts through four handlers. They are added in the order listed,
  // with the click count ahead of both ad calls, so keep the count first when adding another.
  button(e, "FreeCoinsButton", d, "Free coins", {0, 30},
         {call(rewardAdm, &RewardAdm::countBtnRewardClick), call(rewardAdm, &RewardAdm::ShowReward),
          call(menu, &MenuScript::playClick), call(adShower, &AdShower::ShowRewardedAdsCoin)});
  button(e, "RateButton", d, "Rate", {-150, -40}, {call(menu, &MenuScript::rateBtnScript)});
  button(e, "MoreButton", d, "More games", {150, -40}, {call(menu, &MenuScript::moreBtnScript)});
  button(e, "PrivacyButton", d, "Privacy", {-150, -110}, {call(menu, &MenuScript::privacyBtnScript)});
  button(e, "RestartButton", d, "Restart", {150, -110}, {call(menu, &MenuScript::My_levelsGet)});
  // Four buttons take Escape, each on a different panel: this one, No on the exit dialog, and OK
  // on the privacy and not-enough-coins dialogs. Keep it to one per panel so that the key has a
  // single meaning there.
  withKey(button(e, "QuitButton", d, "Quit", {0, -180}, {call(menu, &MenuScript::QuitBtnScript)}), "Escape");
  button(e, "YesButton", m.exitDialog, "Yes", {-120, -60}, {call(menu, &MenuScript::yesBtnScript)});
  withKey(button(e, "NoButton", m.exitDialog, "No", {120, -60}, {call(menu, &MenuScript::noBtnScript)}),
          "Escape");
  button(e, "PolicyButton", m.privacyDialog, "Read the policy", {0, 0},
         {call(policy, &Policy::btnPolicyWeb)});
  button(e, "DeleteDataButton", m.privacyDialog, "Delete my data", {0, -80},
         {call(menu, &MenuScript::playerprefsdelete)});
  // Two buttons are named OkButton. Only the parent panel tells them apart, so a lookup needs the
  // path, such as "Canvas/PrivacyDialog/OkButton".
  withKey(button(e, "OkButton", m.privacyDialog, "OK", {0, -160}, {call(menu, &MenuScript::okBtnScript)}),
          "Escape");
  // The garage's failed purchases open this same panel, so the menu's OK closes what they opened.
  withKey(button(e, "OkButton", m.notEnoughDialog, "OK", {-120, -70},
                 {call(menu, &MenuScript::oknotEnoughBtnSript), call(menu, &MenuScript::okBtnScript)}),
          "Escape");
  button(e, "GarageButton", m.notEnoughDialog, "Garage", {120, -70},
         {call(menu, &MenuScript::BackBtnScript)});
  // The explicit 48 by 48 size keeps this unlabelled button inside the 56 high coin panel.
  button(e, "CoinButton", m.coinPanel, "", {-100, 0}, {call(menu, &MenuScript::playReward)}, {48, 48});
  button(e, "UpdateButton", m.updatePanel, "Update", {0, -60},
         {call(btnController, &BtnController::ButtonClick), call(btnController, &BtnController::appUrl)});
  // These point at components held by the scene's objects, so they are usable only as long as
  // those objects exist.
  return {&menu, &rewardAdm, &adShower};
}

}  // namespace lh
