// Zero-filled number formatting: rounding, padding, signs, extremes and bad patterns.
#include "platform/ui/number_format.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace lh {
namespace {

// Checks formatNumber against exact texts, then against patterns it must reject. The pattern's
// length is a minimum width, so 7 under 000 gives 007 while 45000 stays whole.
TEST(NumberFormatTest, WritesWholeNumbersZeroFilledToThePattern) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Ties go to the even neighbour: 2.5 gives 002, 3.5 gives 004. The sign adds to the width, and
  // -0.4 rounds to a zero without one. Values beyond the 64-bit range stop at its ends; NaN
  // becomes zero.
  const struct {
    double value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {7, "000", "007"},
      {120, "000", "120"},
      {45000, "000", "45000"},
      {2.5, "000", "002"},
      {3.5, "000", "004"},
      {-2.5, "000", "-002"},
      {0.4, "000", "000"},
      {0.6, "000", "001"},
      {-0.4, "000", "000"},
      {-7, "000", "-007"},
      {59.999, "000", "060"},
      {7, "0", "7"},
      {7, "00000", "00007"},
      {1e300, "000", "9223372036854775807"},
      {kInf, "000", "9223372036854775807"},
      {-kInf, "000", "-9223372036854775808"},
      {std::numeric_limits<double>::quiet_NaN(), "000", "000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.pattern);
    EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected);
  }
}

TEST(NumberFormatTest, RefusesPatternsThatAreNotAllZeros) {
  // The faults sit at the start, middle and end, so checking one position is not enough.
  for (const char* pattern : {"", "0.0", "#00", "00 ", "O00"}) {
    SCOPED_TRACE(pattern);
    EXPECT_THROW(formatNumber(1, pattern), std::invalid_argument);
  }
}

}  // namespace
}  // namespace lh
