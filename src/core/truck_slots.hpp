// The 16 showroom trucks as the garage and its loader see them: which is on display, store it, hide them.
#pragma once

#include <vector>

#include "platform/engine/game_object.hpp"

namespace lh {

class Prefs;

/// Truck objects indexed by truck slot 0 to 15.
using TruckList = std::vector<Ref<GameObject>>;

/// Whether the truck is the one on display. Throws MissingReference for an unset slot.
bool truckShown(const Ref<GameObject>& truck);
/// Writes "car" = slot for every truck on display, lowest slot first, so the highest one stays (no save).
void storeShownTruck(Prefs& prefs, const TruckList& trucks);
/// Whether the player owns truck `slot`: slot 0 always, another when its "carpurchased" key holds 1 or more.
bool truckOwned(Prefs& prefs, int slot);
/// Hides every truck.
void hideTrucks(const TruckList& trucks);

}  // namespace lh
