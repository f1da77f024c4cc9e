// The garage's showroom: the sixteen trucks on their stand, a spotlight and a circling camera.
#pragma once

#include "core/truck_slots.hpp"

namespace lh {

class Engine;

/// Creates "Showroom" with its trucks "Showroom/Trucks/Truck0" … "Truck15", all hidden (the garage
/// shows one at a time). Returns them by truck slot.
TruckList buildShowroom(Engine& e);

}  // namespace lh
