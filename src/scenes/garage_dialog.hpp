// The garage screen: arrows, Go, Back, the buy buttons of each truck and the store credit beside them.
#pragma once

#include "core/truck_slots.hpp"

namespace lh {

class Engine;
class LevelManagerTemp;
struct MenuCanvas;

/// Fills "Canvas/GarageDialog" and puts the garage (garageUpdation, with its click, unlock and fail
/// sounds) on it. Each locked truck N has "BuyButtonN" (1000 coins) with "Premium" and "Store" under
/// it (N × 1000 of the store credit "coins"), and "Trial"; the store credit shows in
/// "Canvas/GarageDialog/StoreCreditPanel/StoreCreditText". Go starts `loader`'s timed bar, which ends in
/// the garage's go step. `trucks` are the showroom's.
void buildGarageDialog(Engine& e, const MenuCanvas& canvas, const TruckList& trucks,
                       LevelManagerTemp& loader);

}  // namespace lh
