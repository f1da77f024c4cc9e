// GameControllerScript: the countdown and its states, the failure routine, the panels' buttons.
#include "drive/game_controller_script.hpp"

#include <cstdint>

#include "ads/reward_game.hpp"
#include "core/keys.hpp"
#include "core/scene_names.hpp"
#include "platform/audio/audio_registry.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/references.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/number_format.hpp"

namespace lh {
namespace {

constexpr float kFailedAt = 1.0f;     // seconds left at or below which the drive has failed
constexpr float kOfferAt = 5.0f;      // seconds left at or below which more time is offered
constexpr double kFreezeAfter = 1.0;  // scaled seconds from failing to freezing
constexpr float kRefill = 100.0f;
constexpr float kUnlimited = 10000.0f;

}  // namespace

void GameControllerScript::start() {
  time().setTimeScale(1.0f);
  service<Device>().setSleepTimeout(Device::kNeverSleep);
  // Unsigned, so a negative "car" names no slot.
  const auto chosen = static_cast<std::uint32_t>(service<Prefs>().getInt(keys::car));
  for (std::uint32_t slot = 0; slot < Trucks.size(); ++slot) {
    if (slot != chosen) continue;
    Trucks[slot]->setActive(true);
    truck = Trucks[slot];
  }
  MyTimer = setTimer.at(0);
  // The driving controls come on while the game is frozen.
  time().setTimeScale(0.0f);
  drivoCanvas->setActive(true);
  time().setTimeScale(1.0f);
  if (!truck) return;
  const Transform& place = LevelPosition->transform();
  truck->transform().setPosition(place.position());
  truck->transform().setRotation(place.rotation());
}

void GameControllerScript::update() {
  // A drive being left does no more: its offer or its failure would freeze the next scene, which the
  // buttons that leave have just unfrozen.
  if (scenes().switchPending()) return;
  MyTimer -= time().deltaTime();
  timerText->setText(formatNumber(MyTimer, "000"));
  // A delivered drive stays delivered until the player leaves it: the countdown runs on, but it
  // neither offers more time nor fails the drive.
  if (!levelComplete->activeInHierarchy()) {
    if (MyTimer <= kFailedAt) {
      log().debug("here");
      startFailure();
    } else if (MyTimer <= kOfferAt) {
      timeOffer();
    }
  }
  if (PausePanel->activeInHierarchy()) setAllAudioMuted(engine(), true);
}

void GameControllerScript::onDisable() { failureStartedAt_.reset(); }

void GameControllerScript::timeOffer() {
  setAllAudioMuted(engine(), true);
  time().setTimeScale(0.0f);
  ++rewardCount;
  if (rewardCount == 1) RewardObj->requireComponent<RewardGame>().countBtnRewardClick();
  TimeRewardRewardedPanel->setActive(true);
}

// The drive fails in every frame while the fuel is out. Routines started at the same scaled moment
// (every frame while the game is frozen) end at the same moment and do the same, so one of them
// stands for all: a long freeze keeps one pending routine, not one per frame.
void GameControllerScript::startFailure() {
  const double now = time().time();
  if (failureStartedAt_ == now) {
    showFailed();
    return;
  }
  failureStartedAt_ = now;
  startRoutine("levelFailed", levelFailed());
}

void GameControllerScript::showFailed() {
  Gas->setActive(false);
  brake->setActive(false);
  levelFailedPanel->setActive(true);
}

Routine GameControllerScript::levelFailed() {
  showFailed();
  co_await seconds(kFreezeAfter);
  if (!scenes().switchPending()) time().setTimeScale(0.0f);
}

void GameControllerScript::playClick() { gameObject().requireComponent<AudioSource>().play(); }

void GameControllerScript::pauseBtnScript() {
  playClick();
  time().setTimeScale(0.0f);
}

void GameControllerScript::resumeBtnScript() {
  if (PausePanel->activeInHierarchy()) {
    // The level-complete panel stays: a pause over a delivered drive returns to it.
    TimerObject->setActive(true);
    infiniteImagePanel->setActive(false);
    levelFailedPanel->setActive(false);
    PausePanel->setActive(false);
    time().setTimeScale(1.0f);
    setAllAudioMuted(engine(), false);
  } else if (TimeRewardRewardedPanel->activeInHierarchy()) {
    // Audio stays muted: the offer comes back on the next frame unless the time was raised.
    TimeRewardRewardedPanel->setActive(false);
    TimerObject->setActive(true);
    infiniteImagePanel->setActive(false);
    time().setTimeScale(1.0f);
  }
}

void GameControllerScript::noFuel() {
  MyTimer = kRefill;
  TimeRewardRewardedPanel->setActive(false);
  resumeUnlessPaused();
}

// The drive never runs behind the pause panel: time raised over a paused offer (a refuel, or a reward
// whose video ended meanwhile) waits for the pause panel's resume.
void GameControllerScript::resumeUnlessPaused() {
  if (PausePanel->activeInHierarchy()) return;
  time().setTimeScale(1.0f);
  setAllAudioMuted(engine(), false);
}

void GameControllerScript::closePanelFuel() { TimeRewardRewardedPanel->setActive(false); }

void GameControllerScript::My_Rewardtime() {
  MyTimer *= kUnlimited;
  TimerObject->setActive(false);
  infiniteImagePanel->setActive(true);
  TimeRewardRewardedPanel->setActive(false);
  resumeUnlessPaused();
}

void GameControllerScript::My_levelsGet() {
  time().setTimeScale(1.0f);
  Prefs& store = service<Prefs>();
  store.setInt(keys::unlock, store.getInt(keys::unlock) + 1);
  store.setInt(keys::level, 1);
  scenes().loadScene(gameScenes::menu.name);
}

// The running drive again, whichever of the drives it is.
void GameControllerScript::replayBtnScript() {
  time().setTimeScale(1.0f);
  scenes().reloadActiveScene();
}

void GameControllerScript::homeBtnScript() {
  playClick();
  time().setTimeScale(1.0f);
  scenes().loadScene(gameScenes::menu.name);
}

void GameControllerScript::NextButton() {
  playClick();
  time().setTimeScale(1.0f);
  scenes().loadScene(gameScenes::menu.buildIndex);
}

void GameControllerScript::nextBtnScript() {
  playClick();
  time().setTimeScale(1.0f);
  scenes().loadScene(gameScenes::secondDrive.buildIndex);
}

void GameControllerScript::hornBtnScript() {
  auto& horn = hornSound->requireComponent<AudioSource>();
  if (!horn.isPlaying()) horn.play();
}

void GameControllerScript::playerprefsdelete() { service<Prefs>().deleteAll(); }

void GameControllerScript::references(ReferenceVisitor& v) const {
  v.required("PausePanel", PausePanel);
  v.required("drivoCanvas", drivoCanvas);
  v.required("Gas", Gas);
  v.required("brake", brake);
  v.required("Trucks", Trucks);
  v.required("hornSound", hornSound);
  v.required("timerText", timerText);
  v.required("infiniteImagePanel", infiniteImagePanel);
  v.required("TimerObject", TimerObject);
  v.required("levelComplete", levelComplete);
  v.required("levelFailedPanel", levelFailedPanel);
  v.required("TimeRewardRewardedPanel", TimeRewardRewardedPanel);
  v.required("RewardObj", RewardObj);
  v.required("LevelPosition", LevelPosition);
}

}  // namespace lh
