// The check after a scene build: every reference the scene's behaviours list as required is set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lh {

class GameObject;

/// One line per required reference left unset on a behaviour of `roots` or below them, roots in the
/// order given and each object before its children: "Game/GameManager: GameControllerScript.brake is
/// not set", the scene's name first, then the object's path; a list's entry shows as "Trucks[3]",
/// an empty list as "Trucks". Optional references are never named.
std::vector<std::string> unsetReferences(std::string_view scene, const std::vector<GameObject*>& roots);

}  // namespace lh
