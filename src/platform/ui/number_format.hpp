// Whole numbers written with a zero-filled digit pattern such as "000".
#pragma once

#include <string>
#include <string_view>

namespace lh {

/// Writes `value` rounded to the nearest whole number (an exact half goes to the even neighbour,
/// so 2.5 gives "002" with "000") with at least as many digits as `pattern` has zeros, filled
/// with zeros on the left; a negative number gets a '-' in front ("-007"). Values beyond the
/// 64-bit integer range (and the infinities) are written as the nearest end of that range; NaN
/// is written as 0. Throws std::invalid_argument unless `pattern` is one or more '0'.
std::string formatNumber(double value, std::string_view pattern);

}  // namespace lh
