// Which keys, controller buttons and sticks do what: data, so that a rebinding touches no code.
#pragma once

#include <string>
#include <vector>

namespace lh {

/// A controller axis ("LeftX", "TriggerRight", ... as the window names them) read into a driving control.
/// Within `deadZone` of rest it reads 0, and the rest of its travel is stretched back to full.
struct PadAxisBinding {
  std::string axis;
  float deadZone = 0.0f;
};

/// What pushes one of Input's driving axes (`axis`: "Throttle", "Brake" or "Steer") towards
/// `direction` (1 or -1): any of `keys` or `padButtons` held pushes the axis's key twin ("Steer Keys")
/// all the way, which the truck ramps; each pad axis pushes the axis itself by its reading, taken as it
/// is. All the bindings of one axis add up, held within the axis's range.
struct DrivingBinding {
  std::string axis;
  float direction = 1.0f;
  std::vector<std::string> keys;
  std::vector<std::string> padButtons;
  std::vector<PadAxisBinding> padAxes;
};

/// Controller buttons that press a key, for the canvas's key shortcuts and the ad's Escape. Any
/// other button presses "Pad" and its name ("PadX").
struct PadKeyBinding {
  std::string key;
  std::vector<std::string> padButtons;
};

struct InputBindings {
  std::vector<DrivingBinding> driving;
  std::vector<PadKeyBinding> padKeys;
};

/// Arrows or WASD drive and steer, Space brakes; a controller's right and left triggers are throttle
/// and brake and its left stick steers; its A is Return, Start, B and Back are Escape, Y is R (recover).
const InputBindings& defaultInputBindings();

}  // namespace lh
