// Speedometer: reads the shown truck's vehicle each frame; in reverse it shows the gear, not a speed.
#include "drive/speedometer.hpp"

#include <cmath>
#include <string>

#include "platform/engine/references.hpp"
#include "platform/vehicle/truck_vehicle.hpp"

namespace lh {

void Speedometer::update() {
  const GameObject* truck = firstActiveInHierarchy(trucks);
  if (!truck) return;
  const auto* vehicle = truck->getComponent<TruckVehicle>();
  const long kmh = vehicle ? std::lround(std::abs(vehicle->speedKmh())) : 0;
  const std::string shown = vehicle && vehicle->reversing() ? "R" : std::to_string(kmh) + " km/h";
  if (speedText->text() != shown) speedText->setText(shown);
}

void Speedometer::references(ReferenceVisitor& v) const {
  v.required("trucks", trucks);
  v.required("speedText", speedText);
}

}  // namespace lh
