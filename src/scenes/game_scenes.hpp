// The game's scene table: each scene with its name, build index and builder.
#pragma once

#include <span>

#include "core/scene_names.hpp"

namespace lh {

class Engine;
class SceneManager;

struct SceneEntry {
  GameScene scene;
  void (*build)(Engine&);
};

/// Every scene of the game in build order, "Menu" first: what the game registers and the tests build.
std::span<const SceneEntry> gameSceneTable();

/// Registers every scene of the table under its name and build index.
void registerGameScenes(SceneManager& scenes);

}  // namespace lh
