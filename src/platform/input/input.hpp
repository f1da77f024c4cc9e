// Touches, mouse, the mouse-movement axes and queued GUI events, as the front end last reported them.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "platform/input/gui_event.hpp"

namespace lh {

struct Touch {
  /// Screen pixels, origin bottom-left.
  glm::vec2 position{0.0f};
  /// Pixels moved since the last frame, as the front end reports it; cleared by endFrame.
  glm::vec2 deltaPosition{0.0f};
  bool operator==(const Touch&) const = default;
};

/// Everything a front end sets on the input model, as one value: a recorder reads it before each
/// frame and a replay puts it back.
struct InputState {
  bool mobile = false;
  std::vector<Touch> touches;
  glm::vec2 mousePosition{0.0f};
  bool mouseSeen = false;
  /// Mouse movement this frame in axis units, not yet cleared by endFrame.
  glm::vec2 mouseAxes{0.0f};
  float throttle = 0.0f;
  float brake = 0.0f;
  float steer = 0.0f;
  /// The same controls from keys (and controller buttons): the truck ramps these in and out.
  float throttleKeys = 0.0f;
  float brakeKeys = 0.0f;
  float steerKeys = 0.0f;
  std::vector<int> buttonsDown;
  /// GUI events queued and not yet taken by the engine.
  std::vector<GuiEvent> guiEvents;
  bool operator==(const InputState&) const = default;
};

/// A driving control a keyboard, a gamepad or a scenario holds, and where InputState keeps it.
struct DrivingAxis {
  /// The axis name behaviours read.
  std::string_view name;
  /// The same control in recordings and scenario scripts.
  std::string_view word;
  float InputState::*value;
  float low;
  float high;
  /// For a key axis, the axis whose key bindings hold it; empty for an axis held as it is read.
  std::string_view keysOf = {};
};

/// "Throttle" and "Brake" from 0 to 1, "Steer" from -1 (full left) to 1 (full right): sticks,
/// triggers and the autopilot hold these, and the truck takes them as they are. Keys hold the
/// "... Keys" twins, which the truck ramps (KeyRamp), so a held key steers in over a fraction of a
/// second instead of all at once.
inline constexpr std::array<DrivingAxis, 6> kDrivingAxes{{
    {"Throttle", "throttle", &InputState::throttle, 0.0f, 1.0f},
    {"Brake", "brake", &InputState::brake, 0.0f, 1.0f},
    {"Steer", "steer", &InputState::steer, -1.0f, 1.0f},
    {"Throttle Keys", "throttleKeys", &InputState::throttleKeys, 0.0f, 1.0f, "Throttle"},
    {"Brake Keys", "brakeKeys", &InputState::brakeKeys, 0.0f, 1.0f, "Brake"},
    {"Steer Keys", "steerKeys", &InputState::steerKeys, -1.0f, 1.0f, "Steer"},
}};

/// The driving axis called `name`, or null.
const DrivingAxis* drivingAxis(std::string_view name);

/// Written by the front end (or a scenario script) during a frame, read by behaviours.
/// Every position is in screen pixels with the origin at the bottom-left corner.
class Input {
 public:
  /// Axis units per pixel of mouse movement: "Mouse X"/"Mouse Y" are pixels moved × 0.1.
  static constexpr float kMouseAxisPerPixel = 0.1f;
  /// The driving axes (see kDrivingAxes).
  static constexpr std::string_view kThrottle = kDrivingAxes[0].name;
  static constexpr std::string_view kBrake = kDrivingAxes[1].name;
  static constexpr std::string_view kSteer = kDrivingAxes[2].name;
  static constexpr std::string_view kThrottleKeys = kDrivingAxes[3].name;
  static constexpr std::string_view kBrakeKeys = kDrivingAxes[4].name;
  static constexpr std::string_view kSteerKeys = kDrivingAxes[5].name;

  int touchCount() const { return static_cast<int>(state_.touches.size()); }
  /// Throws std::out_of_range unless 0 <= i < touchCount().
  const Touch& touch(int i) const;

  /// Last reported mouse position in pixels, z always 0.
  glm::vec3 mousePosition() const { return {state_.mousePosition, 0.0f}; }
  /// Whether button `b` (0 left, 1 right, 2 middle; any other id the front end uses) is held.
  bool mouseButton(int b) const;

  /// "Mouse X" / "Mouse Y": mouse movement this frame in axis units (see kMouseAxisPerPixel),
  /// positive to the right and upwards; the driving axes as last held. Any other name reads 0.
  float axis(std::string_view name) const;
  /// Holds a driving axis at `value` until it is set again, clamped to its range; NaN holds 0.
  /// Throws std::invalid_argument for a name that is not a driving axis.
  void setAxis(std::string_view name, float value);

  bool isMobile() const { return state_.mobile; }

  void setMobile(bool mobile) { state_.mobile = mobile; }
  /// Replaces the touches held now; the caller supplies each touch's movement since the last frame.
  void setTouches(std::vector<Touch> touches) { state_.touches = std::move(touches); }
  /// Moves the mouse and adds the movement to this frame's axes. The first position ever reported
  /// moves no axis: the pointer was nowhere before it.
  void setMousePosition(glm::vec2 pixels);
  void setMouseButton(int b, bool down);
  void pushGuiEvent(GuiEvent event) { state_.guiEvents.push_back(event); }

  /// The GUI events queued since the last call, oldest first; the engine takes them once a frame.
  std::vector<GuiEvent> takeGuiEvents();
  /// Ends the frame: axes back to 0 and touch deltas cleared, positions and buttons kept.
  void endFrame();

  const InputState& state() const { return state_; }
  /// Replaces everything with `state`, as it was read (values are taken as they are, unclamped).
  void restore(const InputState& state) { state_ = state; }

 private:
  InputState state_;
};

}  // namespace lh
