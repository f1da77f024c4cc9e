// Scenario checking: words, quoted texts, comments, the row each line matches, and every bad line
// reported with its number before anything runs.
#include "app/scenario/scenario_script.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temp_dir.hpp"

namespace lh {
namespace {

// Returns the error's text, or an empty string when the scenario is accepted. Callers search the
// result for a message that is not empty, so a bad line that was wrongly accepted fails their
// check.
std::string errorOf(const std::string& text) {
  try {
    parseScenario(text);
  } catch (const ScenarioError& e) {
    return e.what();
  }
  return "";
}

// The first element is the name of the matched row, which can itself be two words, such as "until
// log". The arguments follow as they were read, without their quotes.
std::vector<std::string> wordsOf(const ScenarioCommand& c) {
  std::vector<std::string> words{c.def->name};
  for (const ScenarioArg& a : c.args) words.push_back(a.word);
  return words;
}

TEST(ScenarioScript, SplitsWordsQuotedTextsAndSkipsComments) {
  const auto commands = parseScenario(
      "# a comment\n"
      "\n"
      "  press Canvas/MenuDialog/PlayButton   # trailing comment\n"
      "expect log \"scene switch refused: no scene named \\\"Game\\\" is registered\"\n"
      "expect text Canvas/CoinPanel/CoinText == \"\"\n");
  // Stops here on a wrong count, because the checks below index into the list.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].line, 3);
  // The source keeps the trailing comment and loses only the indentation, while the arguments
  // leave the comment out.
  EXPECT_EQ(commands[0].source, "press Canvas/MenuDialog/PlayButton   # trailing comment");
  EXPECT_EQ(wordsOf(commands[0]), (std::vector<std::string>{"press", "Canvas/MenuDialog/PlayButton"}));
  // Escaped quotes inside a quoted text arrive as plain quotes and do not end it.
  EXPECT_EQ(commands[1].args.back().word, "scene switch refused: no scene named \"Game\" is registered");
  // A quoted empty text is an argument with an empty word, not a missing argument.
  EXPECT_EQ(commands[2].args.back().word, "");
}

TEST(ScenarioScript, LinesPickTheRowTheirArgumentsFitAndReadTheirValues) {
  const auto commands = parseScenario(
      "expect pref coins >= -5\n"
      "expect pref coins absent\n"
      "ad odel init fail\n"
      "ad odel banner nofill\n"
      "wait 0.25\n"
      "until log \"a line\" 2.5\n");
  ASSERT_EQ(commands.size(), 6u);
  // Two rows begin with "expect pref": key, operator and value make three arguments, key and
  // "absent" make two.
  EXPECT_EQ(commands[0].def->arguments.size(), 3u);
  // The choice is cast straight to CompareOp, so the operator words in the table and the
  // enumerators must keep the same order.
  EXPECT_EQ(static_cast<CompareOp>(commands[0].args[1].choice), CompareOp::GreaterOrEqual);
  EXPECT_EQ(commands[0].args[2].int32(), -5);
  EXPECT_EQ(commands[1].def->arguments.size(), 2u);
  // Here the second argument picks the row: "init" leads to this one, and a kind of ad such as
  // "banner" to the one checked below.
  EXPECT_EQ(commands[2].def->usage(), "ad uny|max|odel|momob init complete|fail");
  // Choices count from 0 in the order of the usage text, so "fail" in "complete|fail" is 1.
  EXPECT_EQ(commands[2].args[2].choice, 1);
  EXPECT_EQ(commands[3].def->usage(),
            "ad uny|max|odel|momob interstitial|rewarded|appopen|banner fill|nofill|complete|skip|fail");
  EXPECT_EQ(commands[4].args[0].number, 0.25);
  // Both words belong to the name, so the quoted text is argument 0 and the seconds are argument
  // 1.
  EXPECT_EQ(commands[5].def->name, "until log");
  EXPECT_EQ(commands[5].args[1].number, 2.5);
}

TEST(ScenarioScript, RejectsMalformedLinesSayingWhatIsWrong) {
  struct Case {
    // Each text is a whole scenario, so the line number in a message counts from its first line.
    const char* text;
    const char* message;
  };
  // The messages are pieces of the full error. The number of words decides which row explains a
  // line: "expect pref k lots" has two arguments and is measured against "absent", while "expect
  // pref k = 2" has three and fails on its operator. The limits are tried from outside: 2147483648
  // is one more than a 32-bit integer can hold, and "nan" is refused although many number parsers
  // accept it.
  for (const Case& c : {
           Case{"frames 1\nfly away\n", "line 2: unknown command \"fly\": fly away"},
           Case{"press\n", "line 1: wrong number of words, expected press PATH: press"},
           Case{"set coins\n", "line 1: wrong number of words, expected set KEY VALUE"},
           Case{"expect pref k\n", "expected expect pref KEY OP VALUE or expect pref KEY absent"},
           Case{"expect log \"open\n", "line 1: unterminated quoted text"},
           Case{"ad nosuch rewarded fill\n", "expected uny, max, odel or momob, found \"nosuch\""},
           Case{"ad fan rewarded fill\n", "found \"fan\""},
           Case{"ad uny init fill\n", "expected complete or fail, found \"fill\""},
           Case{"ad uny video fill\n", "expected interstitial, rewarded, appopen or banner, found \"video\""},
           Case{"ad uny rewarded watched\n", "expected fill, nofill, complete, skip or fail"},
           Case{"app sleep\n", "expected pause, resume, focus, blur, background, foreground or quit"},
           Case{"dump everything\n", "expected prefs, scene or log, found \"everything\""},
           Case{"expect pref k = 2\n", "OP must be ==, !=, <, <=, > or >=, found \"=\""},
           Case{"expect pref k == two\n", "VALUE must be a 32-bit integer, found \"two\""},
           Case{"expect pref k lots\n", "expected absent, found \"lots\""},
           Case{"set k lots\n", "VALUE must be a 32-bit integer, found \"lots\""},
           Case{"set k 2147483648\n", "VALUE must be a 32-bit integer, found \"2147483648\""},
           Case{"set \"\" 1\n", "KEY must not be empty"},
           Case{"frames -1\n", "N must be a whole number from 0 to 1000000000, found \"-1\""},
           Case{"frames 1.5\n", "found \"1.5\""},
           Case{"wait -2\n", "SECONDS must be a number from 0 to 1000000, found \"-2\""},
           Case{"wait nan\n", "found \"nan\""},
           Case{"until config soon\n", "SECONDS must be a number"},
           Case{"until 5\n", "until must be followed by log or config, found \"5\""},
           Case{"expect\n",
                "expect must be followed by pref, active, inactive, text, log, no-log, scene, timescale, "
                "position, speed, field or ad, found nothing"},
           Case{"ad uny latency soon\n", "SECONDS must be a number from 0 to 3600, found \"soon\""},
           Case{"expect ad fan rewarded loaded\n", "expected uny, max, odel or momob, found \"fan\""},
           Case{"expect ad uny rewarded shows = 1\n", "OP must be ==, !=, <, <=, > or >=, found \"=\""},
           Case{"expect ad uny rewarded views == 1\n", "expected shows, completions, filled or failed"},
           Case{"expect ad max ready\n", "expected initialised or uninitialised, found \"ready\""},
           Case{"press Canvas//Play\n", "PATH must be names with '/' between them, none empty"},
           Case{"expect active /Canvas\n", "found \"/Canvas\""},
           Case{"expect text A/B = \"x\"\n", "expected ==, found \"=\""},
           Case{"expect timescale fast\n", "VALUE must be a number"},
       }) {
    const std::string error = errorOf(c.text);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(ScenarioScript, ReportsEveryBadLineWithItsNumberInOneError) {
  const std::string error = errorOf(
      "frames 1\n"
      "ad nosuch rewarded fill\n"
      "press Canvas/MenuDialog/PlayButton\n"
      "app sleep\n"
      "expect pref k = 2\n"
      "\n"
      "set k lots\n"
      "frames -1\n");
  EXPECT_EQ(
      error,
      "line 2: expected uny, max, odel or momob, found \"nosuch\": ad nosuch rewarded fill\n"
      "line 4: expected pause, resume, focus, blur, background, foreground or quit, found \"sleep\": app "
      "sleep\n"
      "line 5: OP must be ==, !=, <, <=, > or >=, found \"=\": expect pref k = 2\n"
      "line 7: VALUE must be a 32-bit integer, found \"lots\": set k lots\n"
      "line 8: N must be a whole number from 0 to 1000000000, found \"-1\": frames -1");
}

TEST(ScenarioScript, LoadsOnlyRegularFilesOfSaneSizeNamingTheFile) {
  test::TempDir dir;
  const auto fifo = dir / "fifo.scenario";
  // Opening a FIFO to read normally blocks until something opens it to write, so the kind of file
  // must be checked before it is opened, or this test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto big = dir / "big.scenario";
  // 2 MiB, twice the limit. The text is one long comment, so the parser would have no complaint
  // and only the check of the size can refuse it. The temporary stream closes at the end of the
  // statement, so the file is complete before it is loaded.
  std::ofstream(big) << std::string(2u << 20, '#');
  const auto bad = dir / "bad.scenario";
  std::ofstream(bad) << "frames 1\nfly\n";
  struct Case {
    std::filesystem::path file;
    std::string message;
  };
  for (const Case& c : {Case{fifo, ": not a regular file"}, Case{dir.path(), ": not a regular file"},
                        Case{big, ": larger than 1 MiB"}, Case{dir / "absent", ": cannot be read"},
                        Case{bad, ":\nline 2: unknown command \"fly\""}}) {
    try {
      loadScenario(c.file);
      // Does not end the test, so the remaining files are still tried.
      ADD_FAILURE() << "accepted " << c.file;
    } catch (const ScenarioError& e) {
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the file's name. What follows is free, such as the rest of the list of
      // bad lines.
      EXPECT_EQ(std::string(e.what()).rfind("scenario " + c.file.string() + c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace lh
