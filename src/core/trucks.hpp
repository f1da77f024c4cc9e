// The sixteen trucks: one table that the showroom and the drive both build from, slot by slot.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string_view>

namespace lh {

/// What a truck carries, and so how its load is drawn (the load's box in the table stays its size).
enum class BodyKind {
  Bed,        ///< an open bed with low sides (pickups)
  Box,        ///< a closed box body
  Tank,       ///< a round tank lying along the truck
  Tipper,     ///< an open tipping body with a load of gravel
  Logs,       ///< a flatbed with stakes and logs
  Trailer,    ///< a tractor unit pulling one box trailer
  RoadTrain,  ///< a tractor unit pulling two trailers
};

struct TruckModel {
  std::string_view name;
  glm::vec3 cargo;    ///< width, height, length of the load box in metres
  glm::vec3 cab;      ///< width, height, length of the cab
  float wheelRadius;  ///< metres
  int axles;          ///< 2 to 4
  glm::vec3 color;    ///< body colour, 0 to 1
  BodyKind body;
};

inline constexpr int kTruckCount = 16;

/// Slot 0 is the truck every player owns.
const std::array<TruckModel, kTruckCount>& truckCatalog();

}  // namespace lh
