// The "Menu" scene. Objects are created in the order the game relies on (the long-lived ad controller
// first), then scripts get their references and buttons their handlers.
#include "scenes/menu_scene.hpp"

#include "ads/ad_controller.hpp"
#include "ads/ad_shower.hpp"
#include "ads/reward_adm.hpp"
#include "core/check_start.hpp"
#include "core/circle_load.hpp"
#include "core/level_manager.hpp"
#include "core/music.hpp"
#include "core/perman.hpp"
#include "core/prefs_count.hpp"
#include "core/scene_names.hpp"
#include "core/trucks.hpp"
#include "garage/garage_updation.hpp"
#include "garage/move_car_script.hpp"
#include "garage/rg_rotate_around.hpp"
#include "garage/simple_look_at.hpp"
#include "menu/btn_controller.hpp"
#include "menu/menu_script.hpp"
#include "menu/policy.hpp"
#include "menu/type_writer_effect.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/shape.hpp"
#include "platform/settings/settings.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/widgets.hpp"
#include "scenes/ad_controller_object.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {
namespace {

using scene::button;
using scene::call;
using scene::panel;
using scene::text;

struct MenuObjects {
  GameObject* canvas = nullptr;
  GameObject* menuDialog = nullptr;
  GameObject* exitDialog = nullptr;
  GameObject* privacyDialog = nullptr;
  GameObject* notEnoughDialog = nullptr;
  GameObject* garageDialog = nullptr;
  GameObject* updatePanel = nullptr;
  GameObject* loadingPanel = nullptr;
  Text* coinText = nullptr;
  std::vector<Ref<GameObject>> trucks;
  std::vector<Ref<GameObject>> buyButtons;
};

void buildShowroom(Engine& e, MenuObjects& m) {
  GameObject& showroom = e.createObject("Showroom");
  GameObject& stand =
      scene::box(e, "TruckStand", &showroom, {0, -0.2f, 0}, {12, 0.4f, 12}, {0.3f, 0.3f, 0.32f});
  GameObject& trucks = e.createObject("Trucks", &showroom);
  for (int slot = 0; slot < kTruckCount; ++slot) {
    const TruckModel& model = truckCatalog()[static_cast<std::size_t>(slot)];
    GameObject& truck = e.createObject("Truck" + std::to_string(slot), &trucks);
    truck.setActive(false);
    scene::box(e, "Cab", &truck,
               {0, model.cab.y / 2 + model.wheelRadius, model.cargo.z / 2 + model.cab.z / 2}, model.cab,
               model.color);
    scene::box(e, "Cargo", &truck, {0, model.cargo.y / 2 + model.wheelRadius, 0}, model.cargo,
               model.color * 0.8f);
    for (int axle = 0; axle < model.axles; ++axle) {
      const float z =
          model.cargo.z / 2 + model.cab.z * 0.6f -
          static_cast<float>(axle) * (model.cargo.z + model.cab.z) / static_cast<float>(model.axles);
      GameObject& wheels = scene::box(e, "Axle" + std::to_string(axle), &truck, {0, model.wheelRadius, z},
                                      {model.cab.x + 0.3f, model.wheelRadius * 2, model.wheelRadius * 2},
                                      {0.08f, 0.08f, 0.08f});
      wheels.getComponent<Shape>()->kind = Shape::Kind::Cylinder;
    }
    text(e, "Label", &truck, std::string(model.name), {0, 0}, 22);
    m.trucks.push_back(truck);
  }
  GameObject& spotlight = e.createObject("Spotlight", &showroom);
  spotlight.transform().setPosition({6, 8, -6});
  spotlight.addComponent<SimpleLookAt>().lookAtTarget = stand;
  GameObject& camera = e.createObject("Camera", &showroom);
  camera.transform().setEulerAngles({20, 30, 0});
  auto& orbit = camera.addComponent<RG_RotateAround>();
  orbit.target = stand;
  orbit.distance = 14.0f;
  orbit.rotationSpeed = 0.2f;
}

void buildScenery(Engine& e) {
  GameObject& scenery = e.createObject("Scenery");
  scene::box(e, "Ground", &scenery, {0, -0.5f, 0}, {200, 1, 200}, {0.35f, 0.5f, 0.25f});
  const std::vector<glm::vec3> loop{{-40, 0, 30}, {40, 0, 30}, {40, 0, 60}, {-40, 0, 60}};
  std::vector<Ref<GameObject>> waypoints;
  for (std::size_t i = 0; i < loop.size(); ++i)
    waypoints.push_back(e.createObject("Waypoint" + std::to_string(i), &scenery));
  for (std::size_t i = 0; i < loop.size(); ++i) waypoints[i]->transform().setPosition(loop[i]);
  for (int i = 0; i < 2; ++i) {
    const TruckModel& model = truckCatalog()[static_cast<std::size_t>(3 + i * 6)];
    GameObject& car = scene::box(e, "Car" + std::to_string(i), &scenery,
                                 loop[static_cast<std::size_t>(i * 2)], model.cargo, model.color);
    auto& mover = car.addComponent<MoveCarScript>();
    mover.speed = 40.0f + 15.0f * static_cast<float>(i);
    mover.path = waypoints;
  }
}

}  // namespace

void buildMenuScene(Engine& e) {
  const Settings& settings = e.services().get<Settings>();
  MenuObjects m;

  buildAdController(e, settings);
  e.createObject("Perman").addComponent<Perman>();
  e.createObject("checkStart").addComponent<checkStart>();
  e.createObject("PrefsCount").addComponent<PrefsCount>();

  m.canvas = &panel(e, "Canvas", nullptr, {0, 0}, {1280, 720}, {0, 0, 0, 0});
  GameObject* c = m.canvas;
  m.menuDialog = &panel(e, "MenuDialog", c, {0, -40}, {600, 520});
  m.exitDialog = &panel(e, "ExitDialog", c, {0, 0}, {520, 260});
  m.privacyDialog = &panel(e, "PrivacyDialog", c, {0, 0}, {700, 460});
  m.notEnoughDialog = &panel(e, "NotEnoughDialog", c, {0, 0}, {520, 260});
  m.garageDialog = &panel(e, "GarageDialog", c, {0, 0}, {1280, 720}, {0, 0, 0, 0});
  GameObject& coinPanel = panel(e, "CoinPanel", c, {480, 320}, {260, 56});
  m.coinText = &text(e, "CoinText", &coinPanel, "", {20, 0});
  m.updatePanel = &panel(e, "UpdatePanel", c, {0, 0}, {1280, 720}, {0.05f, 0.05f, 0.08f, 0.95f});
  m.loadingPanel = &panel(e, "LoadingPanel", c, {0, 0}, {1280, 720}, {0.02f, 0.02f, 0.02f, 1.0f});
  for (GameObject* hidden :
       {m.exitDialog, m.privacyDialog, m.notEnoughDialog, m.garageDialog, m.updatePanel, m.loadingPanel})
    hidden->setActive(false);

  text(e, "Question", m.exitDialog, "Leave the road for today?", {0, 50});
  text(e, "Notice", m.privacyDialog,
       "We store your progress on this device. Ads may use your advertising id.", {0, 120}, 22);
  text(e, "Message", m.notEnoughDialog, "Not enough coins. Watch a video to earn more.", {0, 50});
  text(e, "Message", m.updatePanel, "A new version of Longhaul is out.", {0, 60});
  Slider& loadingBar = scene::bar(e, "LoadingBar", m.loadingPanel, {0, -200}, {800, 24});
  text(e, "Label", m.loadingPanel, "Loading...", {0, -160});
  GameObject& spinner = panel(e, "Spinner", m.loadingPanel, {0, 0}, {96, 96}, {1, 1, 1, 1});
  spinner.addComponent<circleLoad>();

  buildShowroom(e, m);
  buildScenery(e);

  // Script objects: the menu's own controller carries the click sound, its reward sound is a child.
  GameObject& menuManager = e.createObject("MenuManager");
  menuManager.addComponent<AudioSource>().clip = makeClip("click", 0.2);
  AudioSource& rewardAud = scene::sound(e, "RewardSound", &menuManager, makeClip("reward", 1.5));
  scene::sound(e, "Music", &menuManager, makeClip("menu theme", 95.0)).gameObject().addComponent<music>();
  auto& menu = menuManager.addComponent<MenuScript>();

  auto& garageClick = m.garageDialog->addComponent<AudioSource>();
  garageClick.clip = makeClip("click", 0.2);
  AudioSource& unlockSound = scene::sound(e, "UnlockSound", m.garageDialog, makeClip("unlock", 1.0));
  AudioSource& failSound = scene::sound(e, "FailSound", m.garageDialog, makeClip("fail", 0.6));
  auto& garage = m.garageDialog->addComponent<garageUpdation>();

  GameObject& loaderObject = e.createObject("LevelManager");
  loaderObject.addComponent<AudioSource>().clip = makeClip("click", 0.2);
  auto& loader = loaderObject.addComponent<LevelManager>();

  GameObject& title = text(e, "Title", m.menuDialog, "", {0, 210}, 48).gameObject();
  title.addComponent<TypeWriterEffect>().fullText = "LONGHAUL";

  auto& btnController = e.createObject("BtnController").addComponent<BtnController>();
  auto& policy = e.createObject("Policy").addComponent<Policy>();
  auto& rewardAdm = e.createObject("RewardAdm").addComponent<RewardAdm>();
  auto& adShower = e.createObject("AdShower").addComponent<AdShower>();

  // References.
  menu.rewardAud = rewardAud;
  menu.menuDailog = *m.menuDialog;
  menu.garageDailog = *m.garageDialog;
  menu.exitDialog = *m.exitDialog;
  menu.PrivacyDialog = *m.privacyDialog;
  menu.NotEnoughPanelDailog = *m.notEnoughDialog;
  menu.Trucks = m.trucks;
  menu.CoinText = *m.coinText;

  btnController.coinsUpdate = menuManager;
  btnController.panelUpdate = *m.updatePanel;

  // Garage dialog controls.
  GameObject* g = m.garageDialog;
  auto& left = button(e, "LeftButton", g, "<", {-560, 0}, {call(garage, &garageUpdation::left)}, {90, 90});
  auto& right = button(e, "RightButton", g, ">", {560, 0}, {call(garage, &garageUpdation::right)}, {90, 90});
  // Go leaves the garage with the truck on display stored, then shows the loader's bar while the
  // drive loads (the loader's newer background load takes over the garage's plain switch).
  auto& go = button(e, "GoButton", g, "GO", {480, -300},
                    {call(garage, &garageUpdation::GoButton),
                     [ref = Ref<LevelManager>(loader)] { ref->LoadLevel(std::string(sceneNames::game)); }});
  button(e, "BackButton", g, "Back", {-480, -300}, {call(garage, &garageUpdation::BackButton)});
  for (int n = 1; n < kTruckCount; ++n) {
    auto& buy = button(e, "BuyButton" + std::to_string(n), g, "Unlock 1000", {0, -300},
                       {call(garage, &garageUpdation::purchaseFtns1, n)});
    GameObject& offer = buy.gameObject();
    button(e, "Premium", &offer, "Buy " + std::to_string(n * 1000), {260, 0},
           {call(garage, &garageUpdation::purchaseIAP, n)});
    button(e, "Store", &offer, "Store", {260, 70}, {call(garage, &garageUpdation::purchaseIAPSuc, n)});
    button(e, "Trial", &offer, "Test drive", {-260, 0},
           {call(garage, &garageUpdation::purchaseIAPSucPaid, n)});
    m.buyButtons.push_back(offer);
  }
  // The garage and its loader hold the same view of the garage screen.
  const GarageScreen screen{*m.menuDialog,      *m.garageDialog, *m.notEnoughDialog, left.gameObject(),
                            right.gameObject(), go.gameObject(), m.trucks,           m.buyButtons};
  static_cast<GarageScreen&>(garage) = screen;
  garage.successUnlock = unlockSound;
  garage.failUnlock = failSound;

  static_cast<GarageScreen&>(loader) = screen;
  loader.loadingPanel = *m.loadingPanel;
  loader.loadingBar = loadingBar;

  // Main menu controls.
  GameObject* d = m.menuDialog;
  button(e, "PlayButton", d, "Play", {0, 100}, {call(menu, &MenuScript::playBtnScript)});
  button(e, "FreeCoinsButton", d, "Free coins", {0, 30},
         {call(rewardAdm, &RewardAdm::countBtnRewardClick), call(rewardAdm, &RewardAdm::ShowReward),
          call(menu, &MenuScript::playClick), call(adShower, &AdShower::ShowRewardedAdsCoin)});
  button(e, "RateButton", d, "Rate", {-150, -40}, {call(menu, &MenuScript::rateBtnScript)});
  button(e, "MoreButton", d, "More games", {150, -40}, {call(menu, &MenuScript::moreBtnScript)});
  button(e, "PrivacyButton", d, "Privacy", {-150, -110}, {call(menu, &MenuScript::privacyBtnScript)});
  button(e, "RestartButton", d, "Restart", {150, -110}, {call(menu, &MenuScript::My_levelsGet)});
  button(e, "QuitButton", d, "Quit", {0, -180}, {call(menu, &MenuScript::QuitBtnScript)});
  button(e, "YesButton", m.exitDialog, "Yes", {-120, -60}, {call(menu, &MenuScript::yesBtnScript)});
  button(e, "NoButton", m.exitDialog, "No", {120, -60}, {call(menu, &MenuScript::noBtnScript)});
  button(e, "PolicyButton", m.privacyDialog, "Read the policy", {0, 0},
         {call(policy, &Policy::btnPolicyWeb)});
  button(e, "DeleteDataButton", m.privacyDialog, "Delete my data", {0, -80},
         {call(menu, &MenuScript::playerprefsdelete)});
  button(e, "OkButton", m.privacyDialog, "OK", {0, -160}, {call(menu, &MenuScript::okBtnScript)});
  button(e, "OkButton", m.notEnoughDialog, "OK", {-120, -70},
         {call(menu, &MenuScript::oknotEnoughBtnSript), call(menu, &MenuScript::okBtnScript)});
  button(e, "GarageButton", m.notEnoughDialog, "Garage", {120, -70},
         {call(menu, &MenuScript::BackBtnScript)});
  button(e, "CoinButton", &coinPanel, "", {-100, 0}, {call(menu, &MenuScript::playReward)}, {48, 48});
  button(e, "UpdateButton", m.updatePanel, "Update", {0, -60},
         {call(btnController, &BtnController::ButtonClick), call(btnController, &BtnController::appUrl)});
}

}  // namespace lh
