// LevelManagerGame: the exit hook, then the menu.
#include "core/level_manager_game.hpp"

#include "core/loader_hooks.hpp"
#include "core/scene_names.hpp"
#include "platform/engine/scene_manager.hpp"

namespace lh {

void LevelManagerGame::ButtonLoadScene() {
  adObj->requireComponent<ExitInterstitialHook>().ShowInterstitialAd();
  scenes().loadScene(sceneNames::menu);
}

}  // namespace lh
