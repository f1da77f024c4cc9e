// Truck proportions and colours: small haulers first, heavy rigs last.
#include "core/trucks.hpp"

namespace lh {

// Builds the truck table on the first call and returns the same one from then on, so references to
// it stay valid. A row's position is its truck slot: truckFacts pairs it with a measured sprint
// time by index, and the stored "car" and "carpurchased" keys hold slots, so reordering rows
// changes which truck a player owns. Sizes, axles and wheel radius feed truckTuning: the first row
// weighs 600 * 2 + 200 * (1.944 + 4.752) = 2539 kg and the last 25566 kg, both inside its 2200 to
// 26000 scale. A missing row still compiles and leaves a default truck at the end.
const std::array<TruckModel, kTruckCount>& truckCatalog() {
  using enum BodyKind;
  // One truck a row.
  // clang-format off
  static const std::array<TruckModel, kTruckCount> trucks{{
      {"Pickup Mule", {1.8f, 0.6f, 1.8f}, {1.8f, 1.2f, 2.2f}, 0.40f, 2, {0.85f, 0.20f, 0.15f}, Bed},
      {"Dune Runner", {2.0f, 1.0f, 2.4f}, {2.0f, 1.4f, 2.0f}, 0.45f, 2, {0.95f, 0.65f, 0.10f}, Bed},
      {"Box Courier", {2.1f, 2.0f, 3.4f}, {2.1f, 1.6f, 1.8f}, 0.45f, 2, {0.95f, 0.95f, 0.92f}, Box},
      {"Timber Hauler", {2.3f, 1.4f, 5.0f}, {2.3f, 1.9f, 2.0f}, 0.55f, 3, {0.30f, 0.50f, 0.20f}, Logs},
      {"Milk Tanker", {2.2f, 2.0f, 5.2f}, {2.3f, 2.0f, 2.1f}, 0.55f, 3, {0.80f, 0.85f, 0.90f}, Tank},
      {"Gravel Tipper", {2.4f, 1.5f, 4.2f}, {2.4f, 2.1f, 2.2f}, 0.60f, 3, {0.90f, 0.45f, 0.05f}, Tipper},
      {"Reefer Express", {2.5f, 2.6f, 6.0f}, {2.4f, 2.2f, 2.2f}, 0.55f, 3, {0.15f, 0.35f, 0.75f}, Box},
      {"Fuel Carrier", {2.4f, 2.2f, 6.4f}, {2.4f, 2.2f, 2.2f}, 0.55f, 3, {0.75f, 0.10f, 0.10f}, Tank},
      {"Cattle Liner", {2.5f, 2.8f, 6.6f}, {2.5f, 2.3f, 2.3f}, 0.55f, 3, {0.55f, 0.35f, 0.20f}, Box},
      {"Car Transporter", {2.5f, 3.0f, 7.8f}, {2.5f, 2.3f, 2.3f}, 0.55f, 4, {0.40f, 0.40f, 0.45f}, Trailer},
      {"Crane Rig", {2.6f, 2.4f, 7.0f}, {2.6f, 2.5f, 2.4f}, 0.65f, 4, {0.95f, 0.80f, 0.00f}, Bed},
      {"Logging Titan", {2.6f, 2.0f, 8.2f}, {2.6f, 2.6f, 2.5f}, 0.70f, 4, {0.20f, 0.30f, 0.15f}, Logs},
      {"Mountain Tractor", {2.6f, 2.9f, 8.0f}, {2.6f, 2.8f, 2.6f}, 0.70f, 4, {0.10f, 0.10f, 0.12f}, Trailer},
      {"Desert Road Train", {2.6f, 2.8f, 9.5f}, {2.6f, 2.8f, 2.6f}, 0.70f, 4, {0.85f, 0.55f, 0.35f}, RoadTrain},
      {"Arctic Heavy", {2.7f, 3.0f, 9.0f}, {2.7f, 3.0f, 2.8f}, 0.75f, 4, {0.90f, 0.95f, 1.00f}, Trailer},
      {"Longhaul King", {2.7f, 3.2f, 10.5f}, {2.7f, 3.1f, 3.0f}, 0.75f, 4, {0.55f, 0.10f, 0.60f}, RoadTrain},
  }};
  // clang-format on
  return trucks;
}

}  // namespace lh
