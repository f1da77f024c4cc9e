// Registers every scene of the game with its build index.
#pragma once

namespace lh {

class SceneManager;

/// "Menu" at build index 0; the drive scenes come later.
void registerGameScenes(SceneManager& scenes);

}  // namespace lh
