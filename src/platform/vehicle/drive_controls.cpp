// Merging held buttons and the input model's driving axes into one command.
#include "platform/vehicle/drive_controls.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/references.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

/// How much of one control is asked for: the axis, or with `press` the button in full while held;
/// nothing while a button that was set is hidden or gone.
float control(const Ref<Button>& button, float axis, bool press) {
  if (button.raw() == nullptr) return axis;
  const Button* b = button.tryGet();
  if (!b || !b->gameObject().activeInHierarchy() || !b->interactable) return 0.0f;
  return press && b->held() ? 1.0f : axis;
}

}  // namespace

DriveCommand DriveControls::command() const {
  return read(Input::kThrottle, Input::kBrake, Input::kSteer, false);
}

DriveCommand DriveControls::keys() const {
  return read(Input::kThrottleKeys, Input::kBrakeKeys, Input::kSteerKeys, true);
}

DriveCommand DriveControls::read(std::string_view throttle, std::string_view brake, std::string_view steer,
                                 bool buttons) const {
  if (!isActiveAndEnabled()) return {};
  const Input& in = input();
  const float turn = in.axis(steer);
  DriveCommand c;
  c.throttle = control(gasButton, in.axis(throttle), buttons);
  c.brake = control(brakeButton, in.axis(brake), buttons);
  c.steer = std::clamp(control(rightButton, std::max(turn, 0.0f), buttons) -
                           control(leftButton, std::max(-turn, 0.0f), buttons),
                       -1.0f, 1.0f);
  return c;
}

void DriveControls::references(ReferenceVisitor& v) const {
  v.required("gasButton", gasButton);
  v.required("brakeButton", brakeButton);
  v.required("leftButton", leftButton);
  v.required("rightButton", rightButton);
}

}  // namespace lh
