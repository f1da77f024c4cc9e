// Truck display rules shared by the garage and the garage loader.
#include "core/truck_slots.hpp"

#include "core/keys.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

bool truckShown(const Ref<GameObject>& truck) {
  // The truck's own flag, not its place in the hierarchy: the showroom may sit under a panel that
  // a loading screen hides while the go step is still to come, and the choice must survive that.
  return truck->activeSelf();
}

void storeShownTruck(Prefs& prefs, const TruckList& trucks) {
  for (std::size_t slot = 0; slot < trucks.size(); ++slot)
    if (truckShown(trucks[slot])) prefs.setInt(keys::car, static_cast<int>(slot));
}

bool truckOwned(Prefs& prefs, int slot) {
  return slot == 0 || prefs.getInt(keys::carPurchased(slot), 0) >= 1;
}

void hideTrucks(const TruckList& trucks) {
  for (const auto& truck : trucks) truck->setActive(false);
}

}  // namespace lh
