// The "Menu" scene: main menu, garage with its showroom, loading screen and the long-lived objects.
#pragma once

namespace lh {

class Engine;

/// Builds the scene into `engine`: every object named so that its path from the root finds it
/// ("Canvas/MenuDialog/PlayButton").
void buildMenuScene(Engine& engine);

}  // namespace lh
