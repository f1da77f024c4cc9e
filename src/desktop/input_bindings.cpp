// The bindings the game ships with.
#include "desktop/input_bindings.hpp"

#include "platform/input/input.hpp"

namespace lh {

// Builds the default table on the first call and hands out the same unchanging object after that,
// so the reference stays valid.
const InputBindings& defaultInputBindings() {
  // Sticks rest a little off centre.
  constexpr float kStickDeadZone = 0.15f;
  // One stick entry steers both ways because its reading is signed; keys need a second entry with
  // direction -1.
  static const InputBindings bindings{
      {
          {std::string(Input::kThrottle), 1.0f, {"Up", "W"}, {}, {{"TriggerRight"}}},
          {std::string(Input::kBrake), 1.0f, {"Down", "S", "Space"}, {}, {{"TriggerLeft"}}},
          {std::string(Input::kSteer), 1.0f, {"Right", "D"}, {}, {{"LeftX", kStickDeadZone}}},
          {std::string(Input::kSteer), -1.0f, {"Left", "A"}, {}, {}},
      },
      {
          {"Return", {"A"}},
          {"Escape", {"Start", "B", "Back"}},
          {"R", {"Y"}},
      },
  };
  return bindings;
}

}  // namespace lh
