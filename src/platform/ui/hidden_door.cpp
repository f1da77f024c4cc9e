// The hidden door's tap count, in real time so that a frozen game still opens it.
#include "platform/ui/hidden_door.hpp"

#include "platform/engine/references.hpp"
#include "platform/engine/time.hpp"

namespace lh {

void HiddenDoor::tap() {
  const double now = time().realtimeSinceStartup();
  if (taps_ == 0 || now - firstTapAt_ > windowSeconds) {
    taps_ = 0;
    firstTapAt_ = now;
  }
  if (++taps_ < tapsNeeded) return;
  taps_ = 0;
  target->setActive(true);
}

void HiddenDoor::references(ReferenceVisitor& v) const { v.required("target", target); }

}  // namespace lh
