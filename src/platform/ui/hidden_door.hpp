// A control nobody is meant to find: a number of taps in quick succession shows its target.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class HiddenDoor : public Behaviour {
 public:
  /// Shown once `tapsNeeded` taps have come with no more than `windowSeconds` (real time) between
  /// the first and the last.
  Ref<GameObject> target;
  int tapsNeeded = 5;
  double windowSeconds = 3.0;

  void references(ReferenceVisitor& v) const override;

  void tap();

 private:
  int taps_ = 0;
  double firstTapAt_ = 0.0;
};

}  // namespace lh
