// Progress values in the debug log: shortest decimal text that reads back the same.
#include "core/decimal_text.hpp"

#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(DecimalText, WritesTheShortestTextThatReadsBack) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.0f, "0"},     {0.3f, "0.3"}, {0.3f + 0.3f, "0.6"}, {0.9f, "0.9"},
               {0.45f, "0.45"}, {1.0f, "1"},   {-0.25f, "-0.25"}};
  for (const auto& c : cases) EXPECT_EQ(decimalText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace lh
