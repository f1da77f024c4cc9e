// The long-session player's choices, screen by screen.
#include "long_player.hpp"

#include "app/game.hpp"
#include "core/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace lh::test {
namespace {

// A player takes a second and a half to look and press.
constexpr std::int64_t kDecisionFrames = 90;
// A drive that has not ended after three minutes is left through the pause menu.
constexpr std::int64_t kLongestDriveFrames = 180 * 60;

bool shown(const Engine& engine, const std::string& path) {
  const GameObject* object = engine.find(path);
  return object && object->activeInHierarchy();
}

}  // namespace

LongPlayer::LongPlayer(Game& game) : game_(game), pilot_(game.engine(), 50.0f) {}

bool LongPlayer::atMenu() const {
  Engine& engine = game_.engine();
  return engine.scenes().activeScene().name == gameScenes::menu.name && shown(engine, "Canvas/MenuDialog") &&
         !shown(engine, "AdController/NoAdsDialog") && !shown(engine, "Canvas/LoadingPanel");
}

void LongPlayer::beforeFrame() {
  const std::string& scene = game_.engine().scenes().activeScene().name;
  if (scene != lastScene_) {
    lastScene_ = scene;
    if (scene != gameScenes::menu.name) {
      ++drives_;
      driveStartFrame_ = frame_;
    }
  }
  pilot_.drive();
  if (frame_++ % kDecisionFrames == 0) decide();
}

bool LongPlayer::press(const std::string& path) {
  Engine& engine = game_.engine();
  GameObject* object = engine.find(path);
  auto* button = object ? object->getComponent<Button>() : nullptr;
  if (!button || !object->activeInHierarchy()) return false;
  engine.queueInput([target = Ref<Button>(*button)] {
    if (Button* b = target.tryGet()) b->click();
  });
  ++presses_;
  return true;
}

void LongPlayer::decide() {
  // Whatever the screen, the no-ads notice is closed first.
  if (press("AdController/NoAdsDialog/CloseButton")) return;
  if (game_.engine().scenes().activeScene().name == gameScenes::menu.name) return decideInMenu();
  decideInDrive();
}

void LongPlayer::decideInMenu() {
  const Engine& engine = game_.engine();
  if (shown(engine, "Canvas/LoadingPanel")) return;
  if (press("Canvas/ExitDialog/NoButton") || press("Canvas/PrivacyDialog/OkButton") ||
      press("Canvas/NotEnoughDialog/OkButton"))
    return;
  if (shown(engine, "Canvas/GarageDialog")) return decideInGarage();
  if (headHome_) return;
  // The four rewarded entries, a trip to the background and back (the app-open ads), then Go.
  switch (menuStep_++ % 7) {
    case 0:
      press("Canvas/MenuDialog/CoinOffers/MaxCoinsButton");
      break;
    case 1:
      press("Canvas/MenuDialog/CoinOffers/OdelCoinsButton");
      break;
    case 2:
      press("Canvas/MenuDialog/CoinOffers/OdelVideoButton");
      break;
    case 3:
      press("Canvas/MenuDialog/FreeCoinsButton");
      break;
    case 4:
      game_.appBackground(true);
      break;
    case 5:
      game_.appBackground(false);
      break;
    default:
      wantDrive_ = press("Canvas/MenuDialog/PlayButton");
      garageStep_ = 0;
      break;
  }
}

void LongPlayer::decideInGarage() {
  // A paid coin offer opens the garage: back to the menu for the next one.
  if (!wantDrive_ || headHome_) {
    press("Canvas/GarageDialog/BackButton");
    return;
  }
  // Every other drive the player first looks at the next truck, and comes back to one it owns.
  if (garageStep_++ == 0 && drives_ % 2 == 1) {
    press("Canvas/GarageDialog/RightButton");
  } else if (press("Canvas/GarageDialog/GoButton")) {
    wantDrive_ = false;
  } else {
    press("Canvas/GarageDialog/LeftButton");
  }
}

void LongPlayer::decideInDrive() {
  if (shown(game_.engine(), "Canvas/PausePanel")) {
    press("Canvas/PausePanel/HomeButton");
    return;
  }
  if (shown(game_.engine(), "Canvas/TimeRewardRewardedPanel")) {
    // The ad for unlimited fuel, the refuel, or one more frame of the countdown.
    const char* choices[] = {"WatchButton", "RefuelButton", "ResumeButton"};
    press(std::string("Canvas/TimeRewardRewardedPanel/") + choices[headHome_ ? 1 : offerStep_++ % 3]);
    return;
  }
  const bool secondChoice = headHome_ || endStep_ % 2 == 1;
  if (shown(game_.engine(), "Canvas/LevelFailedPanel")) {
    ++endStep_;
    press(secondChoice ? "Canvas/LevelFailedPanel/HomeButton" : "Canvas/LevelFailedPanel/ReplayButton");
    return;
  }
  if (shown(game_.engine(), "Canvas/LevelComplete")) {
    ++endStep_;
    press(secondChoice ? "Canvas/LevelComplete/HomeButton" : "Canvas/LevelComplete/NextButton");
    return;
  }
  if (headHome_ || frame_ - driveStartFrame_ > kLongestDriveFrames) press("Canvas/HUD/PauseButton");
}

}  // namespace lh::test
