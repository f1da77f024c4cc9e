// The game's scene table.
#include "scenes/game_scenes.hpp"

#include <string>

#include "platform/engine/scene_manager.hpp"
#include "scenes/drive_scene.hpp"
#include "scenes/menu_scene.hpp"

namespace lh {
namespace {

// One constant table pairs each scene's name and build index with its builder; registration and
// the span given to callers both read it, so an entry added here reaches both.
constexpr SceneEntry kScenes[] = {
    {gameScenes::menu, buildMenuScene},
    {gameScenes::game, buildGameScene},
    {gameScenes::secondDrive, buildSecondDriveScene},
};

}  // namespace

// The span views static storage, so it outlives any caller.
std::span<const SceneEntry> gameSceneTable() { return kScenes; }

void registerGameScenes(SceneManager& scenes) {
  for (const SceneEntry& entry : kScenes)
    scenes.registerScene(std::string(entry.scene.name), entry.scene.buildIndex, entry.build);
}

}  // namespace lh
