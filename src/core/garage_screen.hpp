// The garage screen's objects: one copy in the garage and one in its loader, set by the scene.
#pragma once

#include <vector>

#include "core/truck_slots.hpp"

namespace lh {

struct GarageScreen {
  Ref<GameObject> menuDailog;
  Ref<GameObject> garageDailog;
  Ref<GameObject> NotEnoughPriceDailog;
  Ref<GameObject> leftbutton;
  Ref<GameObject> rightbutton;
  Ref<GameObject> nextbutton;
  /// The 16 showroom trucks, by truck slot.
  TruckList Trucks;
  /// The 15 buy buttons: PurchaseButtons[N-1] belongs to truck N.
  std::vector<Ref<GameObject>> PurchaseButtons;
};

}  // namespace lh
