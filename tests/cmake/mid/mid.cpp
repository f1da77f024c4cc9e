// Sees its own private dependencies.
#include "cmake/mid/mid.hpp"

#include "cmake/low/low.hpp"
#include "vendor_api.h"

namespace lh::probe {

int mid() { return kLow + kVendor; }

}  // namespace lh::probe
