// Truck facts: the tuning's own figures, and the measured sprint to 50 km/h of each truck.
#include "core/truck_facts.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/truck_tuning.hpp"

namespace lh {
namespace {

// Measured with each truck's tuning on a flat Bullet ground at 60 steps a second, full throttle from a
// standstill (tests/core/truck_tuning_test.cpp measures them again and fails when the tuning moves
// them, printing the new figure).
constexpr std::array<float, kTruckCount> kZeroToFifty{
    4.88f,  5.40f,  6.82f,  7.77f,  8.63f,  7.95f,  10.33f, 9.87f,
    11.00f, 11.97f, 11.18f, 11.22f, 12.40f, 12.83f, 13.20f, 14.07f,
};

}  // namespace

TruckFacts truckFacts(int slot) {
  if (slot < 0 || slot >= kTruckCount) throw std::out_of_range("no truck in slot " + std::to_string(slot));
  const auto i = static_cast<std::size_t>(slot);
  const VehicleTuning t = truckTuning(truckCatalog()[i]);
  return {t.drive.enginePower / 1000.0f, t.mass, t.drive.topSpeedKmh, kZeroToFifty[i]};
}

std::string factsLine(const TruckFacts& f) {
  char line[96];
  std::snprintf(line, sizeof line, "%.0f kW  \xC2\xB7  %.1f t  \xC2\xB7  %.0f km/h  \xC2\xB7  0-50 in %.1f s",
                static_cast<double>(f.powerKw), static_cast<double>(f.massKg / 1000.0f),
                static_cast<double>(f.topSpeedKmh), static_cast<double>(f.zeroToFiftySeconds));
  return line;
}

}  // namespace lh
