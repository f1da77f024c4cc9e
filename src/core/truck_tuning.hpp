// How each truck of the table drives: its vehicle tuning, worked out from its size, wheels and axles.
#pragma once

#include "core/trucks.hpp"
#include "platform/vehicle/vehicle_tuning.hpp"

namespace lh {

/// The tuning of `model`. Mass follows the volume of cab and load and the axle count; the heavier the
/// truck, the softer its springs, the stronger but slower its engine for its weight, the longer its
/// stops and the less it steers. The chassis boxes stand where the showroom draws cab and load.
VehicleTuning truckTuning(const TruckModel& model);

}  // namespace lh
