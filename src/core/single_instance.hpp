// The single-instance test of the long-lived objects (the ad controller, Perman, ...), and the slots
// it keeps them in: one per engine, so two games in one process never find each other's.
#pragma once

#include "platform/engine/engine.hpp"

namespace lh {

template <class T>
struct InstanceSlot {
  Ref<T> live;
};

/// The engine's slot for its live T: empty until the first one claims it, and again once that one's
/// object is destroyed.
template <class T>
Ref<T>& instanceSlot(Engine& engine) {
  return engine.services().getOrAttach<InstanceSlot<T>>().live;
}

/// The first object takes `slot` and lives across scene switches; a copy made by a later load of its
/// scene destroys its own object. A slot whose object was destroyed counts as empty. Returns whether
/// `self` is the live one.
template <class T>
bool claimSingleInstance(T& self, Ref<T>& slot) {
  if (slot) {
    self.engine().destroy(self.gameObject());
    return false;
  }
  slot = self;
  self.engine().dontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace lh
