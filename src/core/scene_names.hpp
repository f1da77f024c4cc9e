// The names of the game's scenes, spelled once; "Menu" is build index 0, "Game" build index 1.
#pragma once

#include <string_view>

namespace lh::sceneNames {

inline constexpr std::string_view menu = "Menu";
inline constexpr std::string_view game = "Game";

}  // namespace lh::sceneNames
