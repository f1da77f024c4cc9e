// Sits on the truck and flags when it stands in a fuel zone (a trigger tagged "Fuel").
#pragma once

#include <string_view>

#include "platform/engine/behaviour.hpp"

namespace lh {

class PlayerManager : public Behaviour {
 public:
  /// The tag of a fuel zone, compared exactly (letter case counts).
  static constexpr std::string_view kFuelTag = "Fuel";

  /// Nothing sets or reads it.
  bool IsinParking = false;
  /// True while the truck is inside a fuel zone.
  bool isFueling = false;

  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace lh
