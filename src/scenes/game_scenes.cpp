// The game's scene list.
#include "scenes/game_scenes.hpp"

#include "core/scene_names.hpp"
#include "platform/engine/scene_manager.hpp"
#include "scenes/menu_scene.hpp"

namespace lh {

void registerGameScenes(SceneManager& scenes) {
  scenes.registerScene(std::string(sceneNames::menu), 0, buildMenuScene);
}

}  // namespace lh
