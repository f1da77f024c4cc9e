// The world of a drive: ground, road with barriers along it and across both ends, fuel zones, the
// delivery point, scenery and traffic, the sixteen drivable trucks, their recovery and the chase camera.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/truck_slots.hpp"
#include "scenes/road_plan.hpp"

namespace lh {

class Engine;
class GameObject;
class TruckRecovery;

/// What makes one drive differ from another.
struct DriveCourse {
  std::function<scene::RoadPlan()> road;
  float fuelZoneAt = 0.0f;       ///< metres along the road: the middle of the "Fuel" zone
  float fuelZoneLength = 24.0f;  ///< metres
  float wrongFuelZoneAt = 0.0f;  ///< metres along the road: a zone tagged "fuel", which fills nothing
  glm::vec3 groundColor{0.33f, 0.5f, 0.24f};
  unsigned scenerySeed = 1;
};

struct DriveWorld {
  GameObject* levelPosition = nullptr;
  GameObject* deliveryPoint = nullptr;
  /// "Recovery": knows the road and the trucks; the HUD's parts are the scene builder's to give it.
  TruckRecovery* recovery = nullptr;
  TruckList trucks;  ///< "Trucks/Truck0" … "Truck15", hidden; the drive controller shows the chosen one
};

/// Builds the world objects. The delivery point's behaviour gets its panel later (DeliveryPoint).
/// The road's centre line is left as "Road/Path/P0", "P1", …, every 10 m, for traffic and tools.
DriveWorld buildDriveWorld(Engine& e, const DriveCourse& course);

}  // namespace lh
