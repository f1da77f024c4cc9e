// LevelManagerGame: the exit hook, then the menu.
#include "core/level_manager_game.hpp"

#include "core/loader_hooks.hpp"
#include "core/scene_names.hpp"
#include "platform/engine/references.hpp"
#include "platform/engine/scene_manager.hpp"

namespace lh {

void LevelManagerGame::ButtonLoadScene() {
  adObj->requireComponent<ExitInterstitialHook>().ShowInterstitialAd();
  scenes().loadScene(gameScenes::menu.name);
}

void LevelManagerGame::references(ReferenceVisitor& v) const {
  // The way home never reads the bar or the loading screen.
  v.optional("loadingBar", loadingBar);
  v.optional("pLoading", pLoading);
  v.required("adObj", adObj);
}

}  // namespace lh
