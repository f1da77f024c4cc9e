// Monkey sessions on the shipped game: a short run keeps every rule, plays the same for the same seed,
// reads the ad configuration it is given, and hands failures to the hook with their steps; a failing
// session leaves a recording that plays it again.
#include "app/monkey/simulation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game.hpp"
#include "app/monkey/simulate_command.hpp"
#include "app/replay/recording.hpp"
#include "app/replay/replay_run.hpp"
#include "platform/store/prefs.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

// Runs seeded batches of monkey sessions and checks the results through the report, the hooks, the
// files written and the recordings. Most tests fill in the options, run a simulation and compare
// its result or JSON; the last two go through the simulate command, as a caller of the tool would.
// The hooks are where a test reaches into a live game: one is called at each start, restarts after
// a kill included, and is used to count starts or to plant a fault; the other receives the failing
// game with its steps.
nlohmann::json runJson(const SimulationOptions& options, SimulationResult* out = nullptr) {
  Simulation simulation(options);
  const SimulationResult result = simulation.run();
  if (out) *out = result;
  return simulationJson(options, result, simulation.report());
}

// The whole JSON report is compared, so a difference in a single count fails the test. The runs
// after the first change one option at a time: nothing, then the number of jobs, then the seed.
TEST(SimulationTest, TwentySessionsKeepEveryRuleAndTheSameSeedPlaysTheSame) {
  SimulationOptions options;
  options.sessions = 20;
  options.steps = 12;
  options.seed = 11;
  SimulationResult result;
  const nlohmann::json first = runJson(options, &result);
  for (const MonkeyFailure& f : result.failures)
    ADD_FAILURE() << "session " << f.session << " step " << f.step << ": " << f.broken;
  EXPECT_EQ(result.sessions, 20);
  EXPECT_GT(result.kills, 0);
  // With both bounds, some sessions are killed but kills stay fewer than sessions, so killed and
  // unkilled play are both covered.
  EXPECT_LT(result.kills, 20);
  EXPECT_FALSE(first.at("placements").empty());

  EXPECT_EQ(runJson(options), first);
  options.jobs = 4;
  // Equality here also means that the report must not carry the number of jobs or depend on the
  // order in which threads finish.
  EXPECT_EQ(runJson(options), first) << "the threads change nothing";
  options.seed = 12;
  EXPECT_NE(runJson(options), first);
}

// A killed game is started again on the store the kill left, and plays on under the same rules.
TEST(SimulationTest, AKilledSessionStartsAgainOnWhatTheKillLeft) {
  SimulationOptions options;
  options.sessions = 20;
  options.steps = 12;
  options.seed = 11;
  std::vector<std::pair<int, bool>> starts;  // session, and whether its store held anything at the start
  SimulationHooks hooks;
  hooks.sessionStarted = [&starts](Game& game, int session) {
    starts.emplace_back(session, !game.prefs().snapshot().empty());
  };
  Simulation simulation(options, hooks);
  const SimulationResult result = simulation.run();
  EXPECT_TRUE(result.failures.empty());
  ASSERT_GT(result.kills, 0);
  // Each kill adds one start to the one each session has anyway: 20 sessions with 3 kills make 23
  // entries.
  EXPECT_EQ(starts.size(), static_cast<std::size_t>(result.sessions + result.kills));
  int again = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    // A restart directly follows the earlier start of its session in the list. Starts of sessions
    // 1, 2, 2, 3 give false, false, true, false, so only the third may find a filled store.
    const bool second = i > 0 && starts[i].first == starts[i - 1].first;
    EXPECT_EQ(starts[i].second, second)
        << "start " << i << " of session " << starts[i].first
        << ": a session starts on an empty folder, a restart on the kill's store";
    again += second;
  }
  EXPECT_EQ(again, result.kills);
}

TEST(SimulationTest, TheConfigurationGivenDecidesWhichNetworksAreAsked) {
  test::TempDir dir;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the simulation reads it.
  std::ofstream(dir / "off.json") << R"({"showAd": 0, "maxOn": 0, "odelReward": 0, "unyBckup": 0})";
  SimulationOptions options;
  options.sessions = 4;
  options.seed = 3;
  options.configFile = dir / "off.json";
  const nlohmann::json report = runJson(options);
  for (const nlohmann::json& row : report.at("placements"))
    EXPECT_NE(row.at("network"), "uny") << "uny is off in this configuration, yet: " << row.dump();
}

// The planted error is logged from the start hook, before any step has run, so the failure must be
// reported at step 0. Session 3 must still start: one failing session does not end the batch.
TEST(SimulationTest, AFailingSessionReachesTheHookWithItsGameAndSteps) {
  SimulationOptions options;
  options.sessions = 3;
  options.seed = 5;
  std::vector<int> started;
  std::vector<MonkeyFailure> failures;
  SimulationHooks hooks;
  // An error line breaks a rule: the second session logs one before its first step.
  hooks.sessionStarted = [&started](Game& game, int session) {
    started.push_back(session);
    if (session == 2) game.engine().log().error("something went wrong");
  };
  hooks.failed = [&failures](Game& game, const MonkeyFailure& f) {
    // The hook runs while the failing game is still there, so its stored values can be read.
    EXPECT_FALSE(game.prefs().snapshot().empty());
    failures.push_back(f);
  };
  Simulation simulation(options, hooks);
  const SimulationResult result = simulation.run();
  // A killed session starts again on what the kill left.
  started.erase(std::unique(started.begin(), started.end()), started.end());
  EXPECT_EQ(started, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].seed, 5u);
  EXPECT_EQ(failures[0].session, 2);
  EXPECT_EQ(failures[0].step, 0);
  EXPECT_EQ(failures[0].broken, "an error was logged: something went wrong");
  EXPECT_FALSE(failures[0].script.empty());
  EXPECT_EQ(result.failures.size(), 1u);
}

TEST(SimulateCommandTest, WritesTheTableCsvAndJsonFromOneRunAndFailsOnAFileItCannotWrite) {
  test::TempDir dir;
  SimulateCommand command;
  command.options.sessions = 2;
  command.options.steps = 10;
  command.options.seed = 7;
  command.csvFile = dir / "report.csv";
  command.jsonFile = dir / "report.json";
  std::ostringstream out, err;
  EXPECT_EQ(runSimulate(command, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("2 sessions, "), std::string::npos) << out.str();

  std::ifstream jsonFile(command.jsonFile);
  const nlohmann::json json = nlohmann::json::parse(jsonFile);
  EXPECT_EQ(json.at("seed"), 7);
  EXPECT_EQ(json.at("sessions"), 2);
  std::ifstream csvFile(command.csvFile);
  std::string line;
  // Takes the header off first, so the loop below sees only data rows.
  std::getline(csvFile, line);
  EXPECT_EQ(line.rfind("network,placement,requests,", 0), 0u);
  std::size_t rows = 0;
  while (std::getline(csvFile, line)) {
    // Pairs the CSV row with the JSON placement at the same position, so both must list them in
    // the same order. A surplus CSV row makes at() throw; a missing one shows in the count after
    // the loop.
    const nlohmann::json& row = json.at("placements").at(rows++);
    EXPECT_EQ(line.substr(0, line.find(',')), row.at("network")) << line;
    EXPECT_NE(
        out.str().find(row.at("network").get<std::string>() + " " + row.at("placement").get<std::string>()),
        std::string::npos)
        << "the table has the row too";
  }
  EXPECT_EQ(rows, json.at("placements").size());

  // Only the JSON path is made bad, by a parent folder that does not exist; the CSV path stays
  // writable, so the exit code of 1 comes from the JSON file.
  command.jsonFile = dir / "no-such-folder" / "report.json";
  std::ostringstream out2, err2;
  EXPECT_EQ(runSimulate(command, out2, err2), 1);
  EXPECT_NE(err2.str().find("cannot write"), std::string::npos);
}

// On one thread or several: each thread's sessions are recorded on their own.
class FailureRecordingTest : public ::testing::TestWithParam<int> {};

// The file is named after the seed and the session, so seed 5 and session 2 give
// monkey-5-2.replay. The replay is run without the hook: the -5 has to come from the recording
// itself, or the replayed game would not match.
TEST_P(FailureRecordingTest, ASessionThatBreaksARuleLeavesARecordingThatPlaysItAgain) {
  test::TempDir dir;
  SimulateCommand command;
  command.options.sessions = 5;
  command.options.steps = 8;
  command.options.seed = 5;
  command.options.jobs = GetParam();
  command.recordingsFolder = dir.path();
  SimulationHooks hooks;
  // The second session starts from a negative balance, as a payment gone wrong would leave it.
  hooks.sessionStarted = [](Game& game, int session) {
    if (session == 2) game.prefs().setInt("coinsReward", -5);
  };
  std::ostringstream out, err;
  EXPECT_EQ(runSimulate(command, out, err, hooks), 1);
  const std::filesystem::path file = dir / "monkey-5-2.replay";
  EXPECT_NE(err.str().find("monkey: recording written: " + file.string()), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(dir / "monkey-5-1.replay")) << "only the failing session's";

  const Recording recording = readRecording(file);
  EXPECT_EQ(recording.seed, 5u);
  // The planted balance must still be there at the end of the recording, which shows that the file
  // belongs to the session that was tampered with.
  EXPECT_EQ(recording.finalPrefs.at("coinsReward"), -5);
  const ReplayResult replayed = replayRecording(recording, {});
  EXPECT_TRUE(replayed.matched()) << replayed.difference;
  EXPECT_GT(replayed.frames, 0);
}

// Three jobs for five sessions makes threads share out the work, while one job gives the plain
// sequence.
INSTANTIATE_TEST_SUITE_P(Jobs, FailureRecordingTest, ::testing::Values(1, 3));

}  // namespace
}  // namespace lh
