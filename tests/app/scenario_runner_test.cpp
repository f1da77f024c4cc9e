// The scenario runner against a live game: failures are counted and reported with their line.
#include "app/scenario_runner.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "support/game_fixture.hpp"

namespace lh {
namespace {

struct ScenarioRunnerTest : test::GameFixture {
  std::ostringstream out;
  int run(const std::string& script) {
    game().start();
    ScenarioRunner runner(game(), 60.0, out);
    return runner.run(parseScenario(script));
  }
};

TEST_F(ScenarioRunnerTest, CountsEachFailedExpectationAndReportsIt) {
  const int failures =
      run("frames 2\n"
          "set coins 5\n"
          "expect pref coins == 5\n"
          "expect pref coins > 5\n"
          "expect pref nothing absent\n"
          "expect scene Game\n"
          "press Canvas/GarageDialog/GoButton\n"
          "expect timescale 1\n");
  EXPECT_EQ(failures, 3);
  const std::string report = out.str();
  EXPECT_NE(report.find("FAILED at line 4: expect pref coins > 5\n  expected: coins > 5\n  found:    5"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("found:    scene Menu"), std::string::npos);
  EXPECT_NE(report.find("found:    inactive"), std::string::npos) << "hidden buttons cannot be pressed";
  EXPECT_EQ(prefs().getInt("coins"), 5);
}

TEST_F(ScenarioRunnerTest, LogExpectationsLookOnlySinceThePreviousOne) {
  EXPECT_EQ(run("frames 1\n"
                "expect log \"scene loaded: Menu\"\n"
                "expect no-log \"scene loaded: Menu\"\n"
                "expect log \"scene loaded: Menu\"\n"),
            1);
}

}  // namespace
}  // namespace lh
