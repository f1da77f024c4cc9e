// The scenario runner against a live game: failures counted and reported with their line, the first
// frame before the first command, real-time waits for a condition, and stop requests.
#include "app/scenario/scenario_runner.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "platform/store/prefs_table.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

// Buys truck 3 in the garage: the purchase is written to the store but not saved on its own.
constexpr const char* kBuyTruck3 =
    "press Canvas/MenuDialog/PlayButton\n"
    "press Canvas/GarageDialog/RightButton\n"
    "press Canvas/GarageDialog/RightButton\n"
    "press Canvas/GarageDialog/RightButton\n"
    "press Canvas/GarageDialog/BuyButton3\n";

struct ScenarioRunnerTest : test::GameFixture {
  std::ostringstream out;
  std::atomic<int> stop{0};
  int stoppedBy = 0;

  int run(const std::string& script, const ScenarioCommandTable& table = scenarioCommands()) {
    game().start();
    ScenarioRunner runner(game(), {}, out, stop);
    const int failures = runner.run(parseScenario(script, table));
    stoppedBy = runner.stoppedBy();
    return failures;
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
          "expect timescale 1\n"
          "expect text Canvas/CoinPanel/CoinText == \"7\"\n");
  EXPECT_EQ(failures, 4);
  const std::string report = out.str();
  EXPECT_NE(report.find("FAILED at line 4: expect pref coins > 5\n  expected: coins > 5\n  found:    5"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("found:    scene Menu"), std::string::npos);
  EXPECT_NE(report.find("found:    inactive"), std::string::npos) << "hidden buttons cannot be pressed";
  EXPECT_NE(report.find("FAILED at line 9"), std::string::npos);
  EXPECT_EQ(prefs().getInt("coins"), 5);
}

TEST_F(ScenarioRunnerTest, LogExpectationsLookOnlySinceThePreviousOne) {
  EXPECT_EQ(run("frames 1\n"
                "expect log \"scene loaded: Menu\"\n"
                "expect no-log \"scene loaded: Menu\"\n"
                "expect log \"scene loaded: Menu\"\n"),
            1);
}

TEST_F(ScenarioRunnerTest, TheFirstCommandMeetsAStartedScene) {
  EXPECT_EQ(run(std::string(kBuyTruck3) + "expect active Canvas/GarageDialog\n"
                                          "expect pref carpurchased3 == 1\n"),
            0)
      << out.str();
}

TEST_F(ScenarioRunnerTest, UntilRunsFramesInRealTimeUntilItsConditionHolds) {
  EXPECT_EQ(run("until config 30\n"
                "until log \"scene loaded: Menu\" 30\n"
                "until log \"scene loaded: Menu\" 0.1\n"
                "until log \"never logged\" 0\n"),
            2);
  const std::string report = out.str();
  EXPECT_NE(report.find("FAILED at line 3: until log \"scene loaded: Menu\" 0.1\n"
                        "  expected: the line \"scene loaded: Menu\" within 0.1 s of real time\n"
                        "  found:    not logged"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("FAILED at line 4"), std::string::npos) << report;
}

TEST_F(ScenarioRunnerTest, FramesScreenshotsAndFrameReportsGoThroughTheWindowWhenThereIsOne) {
  EXPECT_EQ(run("screenshot shot.png\nreport frames\n"), 2);
  EXPECT_NE(out.str().find("expected: a window to take the screenshot of\n  found:    a headless run"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("expected: a window to time frames in\n  found:    a headless run"),
            std::string::npos)
      << out.str();

  // A window whose events and pictures are counted.
  struct CountingView : FrameView {
    int polled = 0;
    int drawn = 0;
    void poll() override { ++polled; }
    void present() override { ++drawn; }
  } window;
  ScenarioOptions options;
  std::vector<std::filesystem::path> shots;
  options.view.frames = &window;
  options.view.screenshot = [&](const std::filesystem::path& file) {
    if (file == "full/disk.png") throw std::runtime_error("screenshot full/disk.png: cannot write the file");
    shots.push_back(file);
  };
  int reports = 0;
  options.view.frameReport = [&] { return "frame report " + std::to_string(++reports); };
  std::ostringstream report;
  ScenarioRunner runner(game(), options, report);
  EXPECT_EQ(runner.run(parseScenario("frames 3\nscreenshot a.png\nscreenshot full/disk.png\n"
                                     "report frames\nreport frames\n",
                                     scenarioCommands())),
            1);
  EXPECT_NE(report.str().find("frame report 1\n"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("frame report 2\n"), std::string::npos) << report.str();
  EXPECT_EQ(window.polled, 4) << "the first frame and the script's three, each with the window's events";
  EXPECT_EQ(window.drawn, 4) << "and each drawn";
  EXPECT_EQ(engine().time().frameCount(), 5u) << "the four stepped, after the headless run's first frame";
  EXPECT_EQ(shots, (std::vector<std::filesystem::path>{"a.png"}));
  EXPECT_NE(report.str().find("found:    screenshot full/disk.png: cannot write the file"), std::string::npos)
      << report.str();
}

TEST_F(ScenarioRunnerTest, AStopRequestQuitsInOrderAndRunsNothingAfterIt) {
  // A row of the runner's own, as drive and network commands are added: it raises the stop flag.
  ScenarioCommandTable table = scenarioCommands();
  table.push_back({"signal", {arg::oneOf({"term", "int"})}, [this](ScenarioRunner&, const ScenarioArgs& a) {
                     stop = a[0].choice == 0 ? SIGTERM : SIGINT;
                     return true;
                   }});
  EXPECT_EQ(run(std::string(kBuyTruck3) + "signal term\n"
                                          "wait 100000\n"
                                          "set after 1\n",
                table),
            0);
  EXPECT_EQ(stoppedBy, SIGTERM);
  EXPECT_TRUE(logged("stopping on SIGTERM: quitting in order"));
  EXPECT_EQ(out.str().find("set after"), std::string::npos) << "no command runs after the stop";
  EXPECT_LT(engine().time().frameCount(), 100u);

  // What the purchase wrote is in the file, as another reader of the store sees it.
  const PrefsValues reread = PrefsTable::readOnly(prefs().file());
  EXPECT_EQ(reread.at("carpurchased3"), 1);
  EXPECT_FALSE(reread.contains("after"));
}

// What one run of a script left: its report, the game's log, its failures and frames.
struct ScriptRun {
  std::string out;
  std::vector<std::string> log;
  int failures = -1;
  std::uint64_t frames = 0;
};

// Runs `script` on a fresh game in `dataDir`, through the driver's own loop or one frame() call at a
// time as a page's animation frames would.
ScriptRun runScript(const std::filesystem::path& dataDir, const std::string& script, bool stepped) {
  GameOptions options;
  options.dataDir = dataDir;
  options.logToStderr = false;
  Game game(options);
  game.start();
  std::ostringstream out;
  ScenarioRunner runner(game, {}, out);
  if (stepped) {
    runner.start(parseScenario(script, scenarioCommands()));
    std::uint64_t before = game.engine().time().frameCount();
    while (runner.driver().frame()) {
      const std::uint64_t now = game.engine().time().frameCount();
      EXPECT_EQ(now, before + 1) << "one call, one frame";
      before = now;
    }
  } else {
    runner.run(parseScenario(script, scenarioCommands()));
  }
  ScriptRun run{out.str(), {}, runner.failures(), game.engine().time().frameCount()};
  for (const auto& line : game.capture().lines()) run.log.push_back(line.text);
  return run;
}

TEST(ScenarioFrames, AScriptSteppedOneFrameAtATimeRunsAsInTheDriversLoop) {
  // Frames, a press and its frame, an autopilot before every frame, a wait met at once and two that
  // fail (one on a value, one on an until with no time), then a quit with a command after it.
  const std::string script = std::string(kBuyTruck3) +
                             "frames 3\n"
                             "until log \"scene loaded: Menu\" 5\n"
                             "press Canvas/GarageDialog/GoButton\n"
                             "autodrive 40\n"
                             "wait 0.5\n"
                             "expect pref coins == 123456\n"
                             "until log \"never logged\" 0\n"
                             "frames 2\n"
                             "app quit\n"
                             "frames 10\n"
                             "expect scene Game\n";
  test::TempDir dir;
  const ScriptRun looped = runScript(dir / "looped", script, false);
  const ScriptRun stepped = runScript(dir / "stepped", script, true);
  EXPECT_EQ(looped.failures, 3) << looped.out;
  EXPECT_NE(looped.out.find("FAILED at line 11: expect pref coins == 123456"), std::string::npos)
      << looped.out;
  EXPECT_NE(looped.out.find("FAILED at line 12: until log \"never logged\" 0"), std::string::npos)
      << looped.out;
  EXPECT_NE(looped.out.find("> expect scene Game\n"), std::string::npos) << "commands after a quit still run";
  EXPECT_EQ(stepped.out, looped.out);
  EXPECT_EQ(stepped.log, looped.log);
  EXPECT_EQ(stepped.failures, looped.failures);
  EXPECT_EQ(stepped.frames, looped.frames);
}

}  // namespace
}  // namespace lh
