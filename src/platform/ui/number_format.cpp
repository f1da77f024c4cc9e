// Zero-filled whole-number formatting for counters and timers on screen.
#include "platform/ui/number_format.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace lh {
namespace {

// Done by hand rather than with nearbyint so a changed floating-point rounding mode cannot move it.
double roundHalfToEven(double v) {
  const double below = std::floor(v);
  const double rest = v - below;
  if (rest > 0.5) return below + 1.0;
  if (rest < 0.5) return below;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::int64_t toWholeNumber(double value) {
  if (std::isnan(value)) return 0;
  const double r = roundHalfToEven(value);
  // 2^63 is exact as a double; every double below it and at or above -2^63 converts without overflow.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (r >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (r < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

}  // namespace

std::string formatNumber(double value, std::string_view pattern) {
  if (pattern.empty() || pattern.find_first_not_of('0') != std::string_view::npos) {
    throw std::invalid_argument("number pattern must be one or more '0', got \"" + std::string(pattern) +
                                "\"");
  }
  const std::int64_t n = toWholeNumber(value);
  // Negate in unsigned arithmetic so the lowest int64 keeps its magnitude.
  const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < pattern.size()) digits.insert(0, pattern.size() - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

}  // namespace lh
