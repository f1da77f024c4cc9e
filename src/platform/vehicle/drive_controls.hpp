// The driving controls: the on-screen pedals and steering buttons, and the input model's driving axes.
#pragma once

#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace lh {

class Button;

/// What the driver asks for this step.
struct DriveCommand {
  float throttle = 0.0f;  ///< 0 to 1
  float brake = 0.0f;     ///< 0 to 1: brakes while rolling forward, reverses once stopped
  float steer = 0.0f;     ///< -1 full left to 1 full right
};

/// Sits on the canvas of the driving controls. The input model's "Throttle", "Brake" and "Steer"
/// (sticks, triggers, the autopilot, a scenario's hold) are `command()`, taken as they are; a held
/// button and the key twins ("Throttle Keys", ...) are `keys()`, all or nothing, which the truck
/// ramps (KeyRamp). A control whose button is set but hidden gives nothing, whatever the device, and
/// the whole canvas gives nothing while it is hidden; a control without a button follows the input
/// alone.
class DriveControls : public Behaviour {
 public:
  Ref<Button> gasButton;
  Ref<Button> brakeButton;
  Ref<Button> leftButton;
  Ref<Button> rightButton;

  void references(ReferenceVisitor& v) const override;

  DriveCommand command() const;
  DriveCommand keys() const;

 private:
  DriveCommand read(std::string_view throttle, std::string_view brake, std::string_view steer,
                    bool buttons) const;
};

}  // namespace lh
