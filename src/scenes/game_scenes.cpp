// The game's scene list.
#include "scenes/game_scenes.hpp"

#include "core/scene_names.hpp"
#include "platform/engine/scene_manager.hpp"
#include "scenes/drive_scene.hpp"
#include "scenes/menu_scene.hpp"

namespace lh {

void registerGameScenes(SceneManager& scenes) {
  scenes.registerScene(std::string(sceneNames::menu), 0, buildMenuScene);
  scenes.registerScene(std::string(sceneNames::game), 1, buildGameScene);
  scenes.registerScene(std::string(sceneNames::secondDrive), 2, buildSecondDriveScene);
}

}  // namespace lh
