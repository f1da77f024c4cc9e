// The result of a delivered drive on the level-complete panel: the time it took, the fuel left,
// the truck, and the drive's best time, which it keeps.
#pragma once

#include <string>

#include "drive/game_controller_script.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

class DeliveryResult : public Behaviour {
 public:
  /// The drive controller: its truck and fuel; its level-complete panel shown is the delivery.
  Ref<GameControllerScript> controller;
  /// The stored key that keeps this drive's best time (keys.hpp names them).
  std::string bestTimeKey;
  Ref<Text> timeText;     ///< "Time 1:23.4"
  Ref<Text> fuelText;     ///< "Fuel left 12 s", or "Unlimited fuel" after the reward
  Ref<Text> truckText;    ///< the truck's name
  Ref<Text> bestText;     ///< "Best 1:23.4"
  Ref<Text> newBestText;  ///< "New best!" or "First delivery!"; empty when the record stands

  void references(ReferenceVisitor& v) const override;

  void start() override;
  /// Counts the drive's time (scaled) until the delivery, then writes the result once.
  void update() override;

  /// Scaled seconds driven; stops at the delivery.
  double seconds() const { return seconds_; }

 private:
  void deliver();

  double startedAt_ = 0.0;
  double seconds_ = 0.0;
  bool delivered_ = false;
};

}  // namespace lh
