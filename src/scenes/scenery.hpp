// The menu's backdrop: the ground and two trucks driving a loop behind the showroom.
#pragma once

namespace lh {

class Engine;

/// Creates "Scenery" with its ground, four waypoints and two cars that follow them.
void buildScenery(Engine& e);

}  // namespace lh
