// The single-instance test of the long-lived objects (the ad controller, Perman, ...).
#pragma once

#include "platform/engine/engine.hpp"

namespace lh {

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
