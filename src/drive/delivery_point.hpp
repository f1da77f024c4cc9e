// The drive's goal: a trigger that shows the level-complete panel when the player's truck drives in.
#pragma once

#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

/// Sits on the delivery point's trigger collider. The drive controller stops counting down to a
/// failure once `levelComplete` is shown; nothing else of the drive shows that panel.
class DeliveryPoint : public Behaviour {
 public:
  /// The tag of the player's trucks; scenery traffic has none.
  static constexpr std::string_view kPlayerTag = "Player";

  Ref<GameObject> levelComplete;

  void references(ReferenceVisitor& v) const override;

  void onTriggerEnter(Collider& other) override;
};

}  // namespace lh
