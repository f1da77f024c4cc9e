// The game's scene list.
#include "scenes/game_scenes.hpp"

#include "platform/engine/scene_manager.hpp"
#include "scenes/menu_scene.hpp"

namespace lh {

void registerGameScenes(SceneManager& scenes) { scenes.registerScene("Menu", 0, buildMenuScene); }

}  // namespace lh
