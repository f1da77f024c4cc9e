// logExcerpt: outside text in a log line stays on one line and short, and says how long it was.
#include "platform/engine/log_excerpt.hpp"

#include <gtest/gtest.h>

#include <string>

namespace lh {
namespace {

struct ExcerptCase {
  const char* name;
  std::string text;
  std::size_t maxBytes;
  std::string expected;
};

void PrintTo(const ExcerptCase& c, std::ostream* os) { *os << c.name; }

class LogExcerptTest : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(LogExcerptTest, CutsLongTextAndNeutralisesLineBreaks) {
  const ExcerptCase& c = GetParam();
  EXPECT_EQ(logExcerpt(c.text, c.maxBytes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LogExcerptTest,
    ::testing::Values(ExcerptCase{"Short", "https://example.com/a", 40, "https://example.com/a"},
                      ExcerptCase{"AtTheLimit", std::string(40, 'a'), 40, std::string(40, 'a')},
                      ExcerptCase{"OnePastTheLimit", std::string(41, 'a'), 40,
                                  std::string(40, 'a') + "... (41 bytes)"},
                      ExcerptCase{"OneMegabyte", "https://x/" + std::string(1 << 20, 'a'), 12,
                                  "https://x/aa... (1048586 bytes)"},
                      // A line break in outside text must not forge a log line of its own.
                      ExcerptCase{"ControlCharacters", "a\nfake line\r\x1b[0m", 40, "a?fake line??[0m"},
                      // "é" is two bytes; the cut falls between them and backs off to before it.
                      ExcerptCase{"NeverSplitsACharacter", "abc\xc3\xa9xyz", 4, "abc... (8 bytes)"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace lh
