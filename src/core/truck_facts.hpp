// What the garage says about a truck: power, mass, top speed and how quickly it gets going.
#pragma once

#include <string>

namespace lh {

struct TruckFacts {
  float powerKw = 0.0f;
  float massKg = 0.0f;
  float topSpeedKmh = 0.0f;
  /// Seconds from standing to 50 km/h at full throttle on the flat.
  float zeroToFiftySeconds = 0.0f;
};

/// The facts of truck `slot` (0 to 15): power, mass and top speed from its tuning; 0 to 50 km/h as
/// measured on Bullet with that tuning (the truck-tuning tests measure it again and hold the figures
/// to it). Throws std::out_of_range for another slot.
TruckFacts truckFacts(int slot);

/// "165 kW  ·  12.4 t  ·  110 km/h  ·  0-50 in 8.1 s".
std::string factsLine(const TruckFacts& facts);

}  // namespace lh
