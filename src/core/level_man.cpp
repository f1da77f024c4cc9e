// LevelMan's panel swap.
#include "core/level_man.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/references.hpp"

namespace lh {
namespace {
constexpr float kLoadingSeconds = 6.0f;
}  // namespace

void LevelMan::SetTrigger() {
  // Shown first: a routine runs only on an active object.
  gameObject().setActive(true);
  startRoutine("LoadingScreen", LoadingScreen(kLoadingSeconds));
}

Routine LevelMan::LoadingScreen(float waitSeconds) {
  loadingPanel->setActive(true);
  co_await seconds(waitSeconds);
  loadingPanel->setActive(false);
  pausePanel->setActive(true);
  gameObject().setActive(false);
}

void LevelMan::references(ReferenceVisitor& v) const {
  v.required("loadingPanel", loadingPanel);
  v.required("pausePanel", pausePanel);
}

}  // namespace lh
