// The drive's goal on its canvas: the way to the gate on the HUD, the goal line that greets the
// drive, and the result lines of the level-complete panel.
#pragma once

namespace lh {

class Engine;
class GameObject;
class Text;

/// Every pointer is set.
struct GoalHud {
  GameObject* goalPanel = nullptr;  ///< "GoalPanel": the arrow and the metres to go
  GameObject* arrow = nullptr;      ///< "GoalPanel/Arrow" with its strokes
  Text* distanceText = nullptr;
  GameObject* goalBanner = nullptr;  ///< "GoalBanner", shown at the start
  Text* goalLine = nullptr;
  Text* truckText = nullptr;  ///< on the level-complete panel, as the rest
  Text* timeText = nullptr;
  Text* fuelText = nullptr;
  Text* bestText = nullptr;
  Text* newBestText = nullptr;
};

/// Creates "GoalPanel" and "GoalBanner" under `hud`, and the result texts ("TruckText", "TimeText",
/// "FuelText", "BestText", "NewBestText") on `completePanel`, whose buttons sit below them.
GoalHud buildGoalHud(Engine& e, GameObject& hud, GameObject& completePanel);

}  // namespace lh
