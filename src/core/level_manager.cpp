// The garage loader's routine.
#include "core/level_manager.hpp"

#include <algorithm>

#include "core/scene_names.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/decimal_text.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/references.hpp"
#include "platform/engine/scene_manager.hpp"

namespace lh {
namespace {
// A background load reports 0.9 when it is ready to switch; that is a full bar.
constexpr float kReadyProgress = 0.9f;
}  // namespace

float loadingBarFill(float progress) { return std::clamp(progress / kReadyProgress, 0.0f, 1.0f); }

void LevelManager::LoadLevel(std::string levelName) {
  startRoutine("LoadAsynchronously", LoadAsynchronously(std::move(levelName)));
}

Routine LevelManager::LoadAsynchronously(std::string levelName) {
  loadingPanel->setActive(true);
  gameObject().requireComponent<AudioSource>().play();
  storeShownTruck(service<Prefs>(), screen.Trucks);
  screen.garageDailog->setActive(false);
  // The switch takes effect at the end of the frame, so the trucks below are still this scene's.
  scenes().loadScene(gameScenes::game.name);
  hideTrucks(screen.Trucks);
  const std::shared_ptr<SceneLoad> operation = scenes().loadSceneAsync(levelName);
  while (!operation->isDone()) {
    const float progress = operation->progress();
    loadingBar->setValue(loadingBarFill(progress));
    log().debug(decimalText(progress));
    co_await nextFrame();
  }
}

void LevelManager::references(ReferenceVisitor& v) const {
  // Of the garage screen the loader reads only the garage dialog and the trucks.
  screen.references(v, true);
  v.required("loadingPanel", loadingPanel);
  v.required("loadingBar", loadingBar);
}

}  // namespace lh
