// The garage screen's objects: one copy in the garage and one in its loader, set by the scene.
#pragma once

#include <vector>

#include "core/truck_slots.hpp"
#include "platform/engine/references.hpp"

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

  /// Its references, named "screen.<field>". Where `dialogAndTrucksOnly`, the reader needs only the
  /// garage dialog and the trucks, and the rest may be left unset.
  void references(ReferenceVisitor& v, bool dialogAndTrucksOnly) const {
    const auto other = [&](std::string_view name, const auto& ref) {
      if (dialogAndTrucksOnly)
        v.optional(name, ref);
      else
        v.required(name, ref);
    };
    other("screen.menuDailog", menuDailog);
    v.required("screen.garageDailog", garageDailog);
    other("screen.NotEnoughPriceDailog", NotEnoughPriceDailog);
    other("screen.leftbutton", leftbutton);
    other("screen.rightbutton", rightbutton);
    other("screen.nextbutton", nextbutton);
    v.required("screen.Trucks", Trucks);
    other("screen.PurchaseButtons", PurchaseButtons);
  }
};

}  // namespace lh
