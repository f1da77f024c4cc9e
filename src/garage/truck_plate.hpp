// The plate over the showroom: the name and facts of the truck on display, its lock, a note on unlocking.
#pragma once

#include "core/truck_slots.hpp"
#include "platform/engine/behaviour.hpp"

namespace lh {

class Text;

/// Follows whichever of `trucks` is shown, as the garage does, and keeps no state of the garage's:
/// each frame in which the truck on display or its lock changes, it writes the truck's name and
/// facts and shows the lock mark while the truck is locked. When the truck on display goes from
/// locked to unlocked, `unlockNote` shows "<name> unlocked" for `noteSeconds` (scaled), or until
/// another truck is shown.
class TruckPlate : public Behaviour {
 public:
  /// The showroom trucks, by truck slot.
  TruckList trucks;
  Ref<Text> nameText;
  Ref<Text> factsText;
  Ref<GameObject> lockMark;
  Ref<GameObject> unlockNote;
  Ref<Text> unlockText;
  float noteSeconds = 2.5f;

  void references(ReferenceVisitor& v) const override;
  void onEnable() override;
  void update() override;

 private:
  void refresh(bool noteUnlock);

  int shown_ = -1;
  bool locked_ = false;
  float noteLeft_ = 0.0f;
};

}  // namespace lh
