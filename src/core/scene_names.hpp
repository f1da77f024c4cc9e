// The names of the game's scenes, spelled once; "Menu" is build index 0, "Game" build index 1 and
// the second drive build index 2.
#pragma once

#include <string_view>

namespace lh::sceneNames {

inline constexpr std::string_view menu = "Menu";
inline constexpr std::string_view game = "Game";
/// The game calls it only by its build index; scripts and logs see this name.
inline constexpr std::string_view secondDrive = "Drive2";

}  // namespace lh::sceneNames
