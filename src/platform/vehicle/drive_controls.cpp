// Merging held buttons and the input model's driving axes into one command.
#include "platform/vehicle/drive_controls.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/references.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

/// How much of one control is asked for: the button in full while held, else the axis; nothing
/// while a button that was set is hidden or gone.
float control(const Ref<Button>& button, float axis) {
  if (button.raw() == nullptr) return axis;
  const Button* b = button.tryGet();
  if (!b || !b->gameObject().activeInHierarchy() || !b->interactable) return 0.0f;
  return b->held() ? 1.0f : axis;
}

}  // namespace

DriveCommand DriveControls::command() const {
  if (!isActiveAndEnabled()) return {};
  const Input& in = input();
  const float steer = in.axis(Input::kSteer);
  DriveCommand c;
  c.throttle = control(gasButton, in.axis(Input::kThrottle));
  c.brake = control(brakeButton, in.axis(Input::kBrake));
  c.steer = std::clamp(
      control(rightButton, std::max(steer, 0.0f)) - control(leftButton, std::max(-steer, 0.0f)), -1.0f, 1.0f);
  return c;
}

void DriveControls::references(ReferenceVisitor& v) const {
  v.required("gasButton", gasButton);
  v.required("brakeButton", brakeButton);
  v.required("leftButton", leftButton);
  v.required("rightButton", rightButton);
}

}  // namespace lh
