// Stands in for a third-party header found through its package's include folder.
#pragma once

namespace lh::probe {

inline constexpr int kVendor = 2;

}  // namespace lh::probe
