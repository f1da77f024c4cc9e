// The drive's goal wired up: the way to the gate on the HUD, the signs on the gates, and the result
// of the delivery with the drive's best time.
#pragma once

#include <string_view>

#include "scenes/road_plan.hpp"

namespace lh {

class Engine;
class GameControllerScript;
struct DriveHud;
struct DriveWorld;

/// Builds the goal's HUD and result texts on `hud`, signs the world's gates, and adds the scripts
/// that keep them: DeliveryGuide along `road`, DeliveryResult keeping its best time under
/// `bestTimeKey`. After the drive controller, so that they start after it has placed the truck.
void buildDriveGoal(Engine& e, const scene::RoadPlan& road, const DriveWorld& world, const DriveHud& hud,
                    GameControllerScript& controller, std::string_view bestTimeKey);

}  // namespace lh
