// A drive: the long-lived objects, the world, the HUD, then the scripts with their references and the
// buttons with their handlers in the order the drive relies on.
#include "scenes/drive_scene.hpp"

#include <functional>
#include <vector>

#include "ads/ad_shower.hpp"
#include "ads/ads_manager_game.hpp"
#include "ads/game_ad_odel.hpp"
#include "ads/inters_pangle.hpp"
#include "ads/max_manager_game.hpp"
#include "ads/reward_game.hpp"
#include "core/keys.hpp"
#include "core/level_manager_game.hpp"
#include "drive/audio_ctrl.hpp"
#include "drive/audio_manager.hpp"
#include "drive/btn_controller_game.hpp"
#include "drive/controller_btn.hpp"
#include "drive/delivery_point.hpp"
#include "drive/game_controller_script.hpp"
#include "drive/speedometer.hpp"
#include "drive/truck_recovery.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/vehicle/drive_controls.hpp"
#include "platform/vehicle/truck_sounds.hpp"
#include "platform/vehicle/truck_vehicle.hpp"
#include "scenes/drive_goal.hpp"
#include "scenes/drive_hud.hpp"
#include "scenes/drive_world.hpp"
#include "scenes/lifetime_objects.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {
namespace {

using scene::button;
using scene::call;

/// Seconds of fuel at the start of the first drive: at a careful 45–50 km/h in a light truck the time
/// offer opens in the fuel zone, about three quarters of the way, and a refuel carries the truck home.
constexpr float kGameFuelSeconds = 40.0f;
constexpr float kSecondDriveFuelSeconds = 35.0f;

struct Scripts {
  GameControllerScript* controller = nullptr;
  BtnControllerGame* buttons = nullptr;
  RewardGame* reward = nullptr;
  AudioManager* music = nullptr;
  AdsManagerGame* interstitials = nullptr;
  LevelManagerGame* wayHome = nullptr;
};

// The shown truck's engine, tyres, knocks and reverse alarm; the loops are whole periods of their clips.
void buildTruckSounds(Engine& e, const DriveWorld& world) {
  GameObject& object = e.createObject("TruckSounds");
  auto& sounds = object.addComponent<TruckSounds>();
  sounds.trucks = world.trucks;
  const auto looping = [&](const char* name, AudioClipRef clip) -> AudioSource& {
    AudioSource& source = scene::sound(e, name, &object, std::move(clip));
    source.loop = true;
    return source;
  };
  sounds.engineSound = looping("EngineSound", makeClip("engine", 0.6));
  sounds.scrubSound = looping("ScrubSound", makeClip("tyre scrub", 0.8));
  sounds.reverseBeep = looping("ReverseBeep", makeClip("reverse beep", 1.0));
  sounds.thudSound = scene::sound(e, "ThudSound", &object, makeClip("thud", 0.5));
}

Scripts buildScripts(Engine& e, const DriveWorld& world, const DriveHud& hud, float fuelSeconds) {
  Scripts s;
  GameObject& manager = e.createObject("GameManager");
  manager.addComponent<AudioSource>().clip = makeClip("click", 0.2);
  AudioSource& horn = scene::sound(e, "HornSound", &manager, makeClip("horn", 1.2));
  s.controller = &manager.addComponent<GameControllerScript>();

  s.buttons = &e.createObject("BtnControllerGame").addComponent<BtnControllerGame>();
  s.buttons->gameManager = manager;

  // The drive's networks: odel first, then max, then uny, each manager reaching the next by reference.
  GameObject& uny = e.createObject("AdShower");
  uny.addComponent<AdShower>();
  GameObject& max = e.createObject("MaxManagerGame");
  auto& maxManager = max.addComponent<MaxManagerGame>();
  maxManager.unyShow = uny;
  maxManager.gameManager = manager;
  GameObject& odel = e.createObject("GameAdOdel");
  auto& odelManager = odel.addComponent<GameAdOdel>();
  odelManager.backupAdMax = max;
  odelManager.gameManager = manager;
  s.interstitials = &e.createObject("AdsManagerGame").addComponent<AdsManagerGame>();
  s.interstitials->AdObj = odel;
  s.interstitials->AdObjUny = uny;
  // The exit hook's odel manager is the menu's, which the drive does not hold: the hook's counter is 0
  // from its first frame on, so it never asks for it.
  GameObject& exitHook = e.createObject("IntersPangle");
  exitHook.addComponent<IntersPangle>();
  s.wayHome = &e.createObject("LevelManagerGame").addComponent<LevelManagerGame>();
  s.wayHome->adObj = exitHook;
  // After the drive controller, so every frame after a reward request ends with sound back on.
  GameObject& rewardObj = e.createObject("RewardObj");
  s.reward = &rewardObj.addComponent<RewardGame>();
  s.reward->odelShow = odel;
  s.reward->maxShow = max;
  s.reward->unyShow = uny;
  s.reward->panelRewardTime = *hud.timeOfferPanel;

  GameControllerScript& c = *s.controller;
  c.PausePanel = *hud.pausePanel;
  c.drivoCanvas = *hud.drivoCanvas;
  c.Gas = *hud.gas;
  c.brake = *hud.brake;
  c.Trucks = world.trucks;
  c.hornSound = horn.gameObject();
  c.timerText = *hud.timerText;
  c.infiniteImagePanel = *hud.infiniteImagePanel;
  c.TimerObject = *hud.timerObject;
  c.setTimer = {fuelSeconds, 100.0f};
  c.levelComplete = *hud.completePanel;
  c.levelFailedPanel = *hud.failedPanel;
  c.TimeRewardRewardedPanel = *hud.timeOfferPanel;
  c.RewardObj = rewardObj;
  c.LevelPosition = *world.levelPosition;

  world.deliveryPoint->getComponent<DeliveryPoint>()->levelComplete = *hud.completePanel;

  auto& controls = hud.drivoCanvas->addComponent<DriveControls>();
  controls.gasButton = *hud.gas->getComponent<Button>();
  controls.brakeButton = *hud.brake->getComponent<Button>();
  controls.leftButton = *hud.left->getComponent<Button>();
  controls.rightButton = *hud.right->getComponent<Button>();
  for (const Ref<GameObject>& truck : world.trucks) truck->getComponent<TruckVehicle>()->controls = controls;

  TruckRecovery& recovery = *world.recovery;
  recovery.fade = *hud.recoverFade;
  recovery.hint = *hud.recoverHint;
  recovery.buttonImage = *hud.recoverButton->gameObject().getComponent<Image>();
  recovery.blockers = {*hud.pausePanel, *hud.timeOfferPanel, *hud.failedPanel, *hud.completePanel};
  hud.recoverButton->addListener(call(recovery, &TruckRecovery::recover));

  auto& speedometer = hud.speedText->gameObject().addComponent<Speedometer>();
  speedometer.trucks = world.trucks;
  speedometer.speedText = *hud.speedText;
  buildTruckSounds(e, world);

  GameObject& player = e.createObject("MusicPlayer");
  player.addComponent<AudioSource>();
  s.music = &player.addComponent<AudioManager>();
  s.music->musicClips = {makeClip("open road", 84.0), makeClip("diesel dawn", 96.0),
                         makeClip("long haul home", 78.0)};
  e.createObject("AudioCtrl").addComponent<AudioCtrl>().audioPanel = *hud.musicPanel;
  return s;
}

void wireButtons(Engine& e, const DriveHud& hud, const Scripts& s, bool lastDrive) {
  GameControllerScript& c = *s.controller;
  BtnControllerGame& b = *s.buttons;
  RewardGame& r = *s.reward;
  GameObject* pausePanel = hud.pausePanel;
  auto& pause = button(e, "PauseButton", hud.hud, "II", {572, 312}, {}, {96, 70});
  scene::pin(pause.gameObject(), {1.0f, 1.0f});
  pause.addListener(call(c, &GameControllerScript::pauseBtnScript));
  pause.addListener([panel = Ref<GameObject>(*pausePanel)] { panel->setActive(true); });
  pause.addListener(call(b, &BtnControllerGame::btnPauseClicked));
  auto& horn = button(e, "HornButton", hud.hud, "HORN", {0, -300},
                      {call(c, &GameControllerScript::hornBtnScript)}, {150, 70});
  scene::pin(horn.gameObject(), {0.5f, 0.0f});
  // Escape pauses and, on the pause panel drawn over the HUD, resumes; H sounds the horn.
  scene::withKey(pause, "Escape");
  scene::withKey(horn, "H");

  scene::withKey(
      button(e, "ResumeButton", pausePanel, "Resume", {0, 50},
             {call(c, &GameControllerScript::resumeBtnScript), call(b, &BtnControllerGame::btnResume)}),
      "Escape");
  button(e, "ReplayButton", pausePanel, "Restart", {0, -30},
         {call(c, &GameControllerScript::replayBtnScript)});
  // Every way home passes the exit hook; the drive controller's own step first sets the time scale back.
  LevelManagerGame& home = *s.wayHome;
  const std::vector<std::function<void()>> goHome{call(c, &GameControllerScript::homeBtnScript),
                                                  call(home, &LevelManagerGame::ButtonLoadScene)};
  button(e, "HomeButton", pausePanel, "Home", {0, -110}, goHome);

  GameObject* offer = hud.timeOfferPanel;
  // The pause mark counts resumes and is stored: left from an earlier pause, drive or launch it would
  // keep the odel video asked for here from paying, so the request clears it first.
  button(e, "WatchButton", offer, "Watch an ad: unlimited fuel", {0, 70},
         {call(b, &BtnControllerGame::btnRewardClicked), call(r, &RewardGame::countPauseGame),
          call(r, &RewardGame::ShowReward)},
         {460, 70});
  button(e, "RefuelButton", offer, "Refuel to 100 s", {0, -20}, {call(c, &GameControllerScript::noFuel)},
         {460, 70});
  button(e, "CloseButton", offer, "Close", {-120, -120}, {call(c, &GameControllerScript::closePanelFuel)});
  button(e, "ResumeButton", offer, "Resume", {120, -120}, {call(c, &GameControllerScript::resumeBtnScript)});

  button(e, "ReplayButton", hud.failedPanel, "Try again", {0, 10},
         {call(c, &GameControllerScript::replayBtnScript)});
  button(e, "HomeButton", hud.failedPanel, "Home", {0, -80}, goHome);

  // The second drive is the last: its next leads home. An interstitial comes between the drives.
  // Below the result lines of the panel's upper half.
  button(e, "NextButton", hud.completePanel, lastDrive ? "Back to the menu" : "Next drive", {0, -62},
         {call(*s.interstitials, &AdsManagerGame::ShowInterstitialAd),
          call(c, lastDrive ? &GameControllerScript::NextButton : &GameControllerScript::nextBtnScript)},
         {300, 64});
  button(e, "HomeButton", hud.completePanel, "Home", {0, -140}, goHome);
  button(e, "LevelsButton", hud.completePanel, "Next level", {0, -218},
         {call(c, &GameControllerScript::My_levelsGet)});

  AudioManager& m = *s.music;
  GameObject* music = hud.musicList;
  const glm::vec2 size{160, 36};
  button(e, "PlayButton", music, "Play", {0, 88}, {call(m, &AudioManager::PlayMusic)}, size);
  button(e, "NextButton", music, "Next", {0, 44}, {call(m, &AudioManager::NextTitle)}, size);
  button(e, "PreviousButton", music, "Previous", {0, 0}, {call(m, &AudioManager::PreviousTitle)}, size);
  button(e, "StopButton", music, "Stop", {0, -44}, {call(m, &AudioManager::stopMusic)}, size);
  button(e, "MuteButton", music, "Mute", {0, -88}, {call(m, &AudioManager::Mute)}, size);

  auto& refs = e.createObject("ControllerBtn").addComponent<ControllerBtn>();
  refs.pauseBtn = pause.gameObject();
  refs.pauseBtnDefault = horn.gameObject();
}

void buildDrive(Engine& e, const DriveCourse& course, float fuelSeconds, bool lastDrive,
                std::string_view bestTimeKey) {
  // The drive is never the first scene of a launch: it keeps its checkStart out, so the count of
  // time offers carries on from one drive to the next.
  buildLifetimeObjects(e, LaunchCheck::Skip);
  const DriveWorld world = buildDriveWorld(e, course);
  const DriveHud hud = buildDriveHud(e);
  const Scripts scripts = buildScripts(e, world, hud, fuelSeconds);
  wireButtons(e, hud, scripts, lastDrive);
  buildDriveGoal(e, course.road(), world, hud, *scripts.controller, bestTimeKey);
}

}  // namespace

void buildGameScene(Engine& e) {
  DriveCourse course;
  course.road = [] {
    scene::RoadPlan plan({0, 0, 0}, 0.0f);
    plan.straight(70).curve(45, -60).straight(90).straight(40, 5).straight(30).straight(40, -5);
    plan.curve(50, 90).straight(60).curve(40, -30).straight(90);
    return plan;
  };
  // Where the autopilot is at five seconds left: 389–426 m in the pickup at 45–50 km/h, 378–411 m in
  // the box courier; heavier trucks, slower off the line, get there at a quicker pace.
  course.fuelZoneAt = 403.0f;
  course.fuelZoneLength = 54.0f;
  course.wrongFuelZoneAt = 120.0f;
  course.scenerySeed = 7;
  buildDrive(e, course, kGameFuelSeconds, false, keys::bestTimeGame);
}

void buildSecondDriveScene(Engine& e) {
  DriveCourse course;
  course.road = [] {
    scene::RoadPlan plan({200, 0, -150}, 90.0f);
    plan.straight(80).curve(60, 45).straight(60, 4).straight(50).straight(60, -4);
    plan.curve(35, -100).straight(70).curve(70, 40).straight(100);
    return plan;
  };
  course.fuelZoneAt = 340.0f;
  course.wrongFuelZoneAt = 150.0f;
  course.groundColor = {0.55f, 0.5f, 0.3f};
  course.scenerySeed = 21;
  buildDrive(e, course, kSecondDriveFuelSeconds, true, keys::bestTimeDrive2);
}

}  // namespace lh
