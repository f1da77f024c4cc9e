// The game's scenes, each named and numbered once: "Menu" at build index 0, "Game" at 1 and the
// second drive at 2. scenes/game_scenes.cpp lists them with their builders.
#pragma once

#include <string_view>

namespace lh {

/// A scene as the game loads it: by name or by build index.
struct GameScene {
  std::string_view name;
  int buildIndex = -1;
};

namespace gameScenes {

inline constexpr GameScene menu{"Menu", 0};
inline constexpr GameScene game{"Game", 1};
/// The game loads it only by its build index; scripts and logs see this name.
inline constexpr GameScene secondDrive{"Drive2", 2};

}  // namespace gameScenes
}  // namespace lh
