// Scenario parsing: words, quoted texts, comments, and malformed lines reported with their number.
#include "app/scenario_script.hpp"

#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(ScenarioScript, SplitsWordsQuotedTextsAndSkipsComments) {
  const auto commands = parseScenario(
      "# a comment\n"
      "\n"
      "  press Canvas/MenuDialog/PlayButton   # trailing comment\n"
      "expect log \"scene switch refused: no scene named \\\"Game\\\" is registered\"\n"
      "expect text Canvas/CoinPanel/CoinText == \"\"\n");
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[0].words, (std::vector<std::string>{"press", "Canvas/MenuDialog/PlayButton"}));
  EXPECT_EQ(commands[1].words.back(), "scene switch refused: no scene named \"Game\" is registered");
  EXPECT_EQ(commands[2].words.back(), "");
}

TEST(ScenarioScript, RejectsMalformedLinesNamingThem) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{"frames 1\nfly away\n", "line 2: unknown command \"fly\""},
                        Case{"press\n", "line 1: wrong number of words"},
                        Case{"set coins\n", "line 1: wrong number of words"},
                        Case{"expect log \"open\n", "line 1: unterminated quoted text"}}) {
    try {
      parseScenario(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScenarioError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace lh
