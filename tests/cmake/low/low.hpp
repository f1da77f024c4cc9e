// The probes' bottom library: one constant.
#pragma once

namespace lh::probe {

inline constexpr int kLow = 1;

}  // namespace lh::probe
