// Decimal text: the shortest text that reads back the same, exactly as std::to_chars writes it, and a
// reader as strict as std::from_chars.
#include "platform/base/decimal_text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace lh {
namespace {

// Gives the standard library's own text for a float, the yardstick for decimalText. One test
// checks chosen values by hand, another walks evenly spaced bit patterns and compares with this
// function, and reads each text back through readDecimal. The last covers what the reader accepts
// and refuses.
std::string toCharsText(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Copies the bits instead of converting the number: 0x3f800000 gives 1.0f, not 1065353216.
float fromBits(std::uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(DecimalText, WritesTheShortestTextThatReadsBack) {
  // The shorter of plain and exponent form wins, and plain wins a tie: 1e+06 beats 1000000, 0.001
  // ties with 1e-03 and stays plain, and 0.0001 loses to 1e-04. Negative zero keeps its sign.
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.0f, "0"},
               {-0.0f, "-0"},
               {0.3f, "0.3"},
               {0.3f + 0.3f, "0.6"},
               {0.9f, "0.9"},
               {0.45f, "0.45"},
               {1.0f, "1"},
               {-0.25f, "-0.25"},
               {100.0f, "100"},
               {123456.0f, "123456"},
               {1e6f, "1e+06"},
               {1e20f, "1e+20"},
               {0.001f, "0.001"},
               {0.0001f, "1e-04"},
               {0.00001f, "1e-05"},
               {1.5e-7f, "1.5e-07"},
               {3.4028235e38f, "3.4028235e+38"},
               {1e-45f, "1e-45"},
               {16777216.0f, "16777216"},
               {33584488.0f, "33584488"},
               {std::numeric_limits<float>::infinity(), "inf"},
               {-std::numeric_limits<float>::infinity(), "-inf"},
               {std::numeric_limits<float>::quiet_NaN(), "nan"}};
  for (const auto& c : cases) EXPECT_EQ(decimalText(c.value), c.text) << c.text;
}

// Every 16411th bit pattern of the finite floats: the same text as the standard library's, and it reads
// back as the same float.
TEST(DecimalText, MatchesToCharsAndRoundTripsAcrossTheFloats) {
  int checked = 0;
  // The counter has 64 bits because a 32-bit one would wrap round before passing 0xffffffff and
  // the loop would not end.
  for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 16411) {
    const float value = fromBits(static_cast<std::uint32_t>(bits));
    // Infinities and NaN have no decimal text the reader accepts, and NaN does not equal itself.
    if (!std::isfinite(value)) continue;
    const std::string text = decimalText(value);
    ASSERT_EQ(text, toCharsText(value)) << "bits " << bits;
    double back = 0;
    ASSERT_TRUE(readDecimal(text, back)) << text;
    ASSERT_EQ(static_cast<float>(back), value) << text;
    ++checked;
  }
  // The step gives about 261,700 patterns, nearly all finite, so a lower count would mean the loop
  // had skipped too much.
  EXPECT_GT(checked, 200000);
}

TEST(DecimalText, ReadsOnlyWholePlainDecimals) {
  // The whole text must be a number, with no plus sign in front and no spaces. Values beyond the
  // range of double are refused in both directions: 1e400 does not become infinity, nor 1e-400
  // zero.
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"0", true, 0},      {"42", true, 42},     {"-2.5", true, -2.5}, {"0.125", true, 0.125},
               {".5", true, 0.5},   {"5.", true, 5},      {"1e3", true, 1000},  {"1.5E-2", true, 0.015},
               {"2e+2", true, 200}, {"", false, 0},       {"-", false, 0},      {".", false, 0},
               {"+1", false, 0},    {" 1", false, 0},     {"1 ", false, 0},     {"1e", false, 0},
               {"1e+", false, 0},   {"0x10", false, 0},   {"inf", false, 0},    {"nan", false, 0},
               {"1e400", false, 0}, {"-1e400", false, 0}, {"1e-400", false, 0}, {"1,5", false, 0},
               {"1.2.3", false, 0}, {"--1", false, 0}};
  for (const auto& c : cases) {
    // A marker that is none of the expected values: a refused text must leave the caller's
    // variable as it was.
    double value = -7;
    EXPECT_EQ(readDecimal(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.ok ? c.value : -7) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace lh
