// Recording a run and playing it back: a drive ends where it ended, a tampered recording is reported as a
// difference, and a damaged file is refused with a clear error.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <glm/vec3.hpp>
#include <sstream>

#include "app/game.hpp"
#include "app/replay/recording.hpp"
#include "app/replay/replay_run.hpp"
#include "app/replay/run_recorder.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "app/scenario/scenario_script.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/store/prefs.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

// Menu, garage (its interstitial covers the game, which stands still behind it), the drive under the
// autopilot, then held throttle with steering, an app pause, and the rewarded refuel the fuel zone
// offers (an ad shown, so its outcome matters).
constexpr const char* kDrive = R"(press Canvas/MenuDialog/PlayButton
press Canvas/GarageDialog/GoButton
wait 10
expect scene Game
autodrive 50
wait 6
autodrive off
hold throttle 1
hold steer 0.4
wait 2
hold steer -0.3
wait 1.5
app pause
app resume
hold steer 0
autodrive 40
wait 24
press Canvas/TimeRewardRewardedPanel/RefuelButton
wait 3
)";

// A missing truck gives NaN, which is unequal even to itself, so two runs that both lack the truck
// cannot pass as ending in the same place.
glm::vec3 truckPosition(Game& game) {
  GameObject* truck = game.engine().find("Trucks/Truck0");
  return truck ? truck->transform().position() : glm::vec3(NAN);
}

struct RecordedDrive {
  Recording recording;
  glm::vec3 truck{0.0f};
};

// Runs the drive on a real game in its own data folder, recording it.
RecordedDrive recordDrive(const test::TempDir& dir) {
  GameOptions options;
  options.dataDir = dir / "recorded";
  options.logToStderr = false;
  Game game(options);
  // Set before the recorder exists and before the game starts, so that 2500 belongs to the
  // recording's initial values and is not something the run itself did.
  game.prefs().setInt("coinsReward", 2500);
  RunRecorder recorder(game);
  game.start();
  std::ostringstream out;
  ScenarioRunner runner(game, {}, out);
  // An EXPECT is used because the ASSERT macros return without a value and cannot be used in a
  // function that returns one. A failed script therefore still yields a recording, and the failure
  // is reported with the script's output.
  EXPECT_EQ(runner.run(parseScenario(kDrive)), 0) << out.str();
  // Quitting comes before the recording is taken, since the recording is expected to contain the
  // quit.
  game.quit();
  return {recorder.recording(), truckPosition(game)};
}

// Recorded once; each test replays (or spoils) its own copy.
const RecordedDrive& drive() {
  // Both statics are built on the first call, the folder first because the drive writes into it,
  // and they are destroyed in reverse order. The returned drive is shared by the tests in the
  // process, so a test that wants to change it must copy it first.
  static const test::TempDir dir;
  static const RecordedDrive recorded = recordDrive(dir);
  return recorded;
}

// With a pointer given, the callback receives the replay's own game and copies the truck's
// position out through it. The pointer must stay valid until the replay returns. Without one, no
// callback is set.
ReplayResult replay(const Recording& recording, glm::vec3* truck = nullptr) {
  ReplayOptions options;
  if (truck) options.inspect = [truck](Game& game) { *truck = truckPosition(game); };
  return replayRecording(recording, options);
}

TEST(ReplayTest, ADriveReplaysFromItsFileToTheSameTruckPositionStoredValuesAndLog) {
  const RecordedDrive& recorded = drive();
  // Guards against an empty success: a truck that never moved would trivially end in the same
  // place. A NaN position fails here too, because comparisons with NaN are false.
  ASSERT_GT(glm::length(recorded.truck), 50.0f) << "the truck should have driven away from the start";
  // Through the file's text, as --replay reads it.
  const Recording read = parseRecording(recordingText(recorded.recording));
  glm::vec3 truck(0.0f);
  const ReplayResult result = replay(read, &truck);
  EXPECT_TRUE(result.matched()) << result.difference;
  EXPECT_EQ(result.frames, static_cast<std::int64_t>(recorded.recording.frames.size()));
  // Compared without a tolerance: the replay has to repeat the simulation exactly, not just end
  // nearby.
  EXPECT_EQ(truck, recorded.truck);
  EXPECT_EQ(read.finalPrefs.at("coinsReward"), recorded.recording.finalPrefs.at("coinsReward"));
}

TEST(ReplayTest, TheRecordingHoldsWhatCameFromOutside) {
  const Recording& r = drive().recording;
  EXPECT_EQ(r.initialPrefs.at("coinsReward"), 2500);
  int clicks = 0;
  int pauses = 0;
  for (const RecordedFrame& f : r.frames) {
    clicks += static_cast<int>(f.clicks.size());
    // The comparison adds 1 for a pause and 0 for another kind of event.
    for (const RecordedAppEvent& e : f.appEvents) pauses += e.kind == RecordedAppEvent::Kind::Pause;
  }
  // One click for each of the three press lines in the drive script.
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(pauses, 2);
  // Stops the test before the first entry of an empty map is read.
  ASSERT_FALSE(r.http.empty());
  EXPECT_NE(r.http.begin()->second.body.find("showAd"), std::string::npos);
  bool show = false;
  for (const auto& [request, d] : r.decisions) show = show || d.type == SimDecision::Type::Show;
  EXPECT_TRUE(show);
  EXPECT_TRUE(r.quit);
}

// One way to spoil a good recording. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct Tamper {
  const char* name;
  std::function<void(Recording&)> change;
  const char* difference;  // a piece of the reported difference
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Tamper.
// Without it, failures would print the raw bytes of the struct.
void PrintTo(const Tamper& t, std::ostream* os) { *os << t.name; }

class ReplayTamperTest : public testing::TestWithParam<Tamper> {};

TEST_P(ReplayTamperTest, IsReportedAsADifference) {
  // A copy, so the change does not reach the shared drive that other tests replay.
  Recording recording = drive().recording;
  GetParam().change(recording);
  const ReplayResult result = replay(recording);
  EXPECT_FALSE(result.matched());
  EXPECT_NE(result.difference.find(GetParam().difference), std::string::npos) << result.difference;
}

// Removes the click from every frame that has it but keeps the frames, so the replay still runs
// the same number of steps.
void removeClick(Recording& r, const std::string& path) {
  for (RecordedFrame& f : r.frames) std::erase(f.clicks, path);
}

// Changes only the first show in the map's order. If there is none, the recording stays as it was,
// and the test then fails because the replay matches.
void firstShow(Recording& r, ShowOutcome outcome) {
  for (auto& [request, d] : r.decisions) {
    if (d.type != SimDecision::Type::Show) continue;
    d.outcome = outcome;
    return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ReplayTamperTest,
    testing::Values(
        Tamper{"pressRemoved", [](Recording& r) { removeClick(r, "Canvas/GarageDialog/GoButton"); },
               "stored value "},
        Tamper{"showOutcomeChanged", [](Recording& r) { firstShow(r, ShowOutcome::Failed); }, "log line"},
        Tamper{"loadFillChanged",
               [](Recording& r) {
                 // Looks for a load that succeeded, since giving an error to one that had already
                 // failed might change nothing. The return limits the change to that single load.
                 for (auto& [request, d] : r.decisions)
                   if (d.type == SimDecision::Type::Load && !d.error) {
                     d.error = AdError{AdErrorKind::NoFill, "no ad to serve"};
                     return;
                   }
               },
               "log line"},
        Tamper{"finalValueChanged", [](Recording& r) { r.finalPrefs["coinsReward"] += 1000; },
               "stored value coinsReward: recorded"},
        Tamper{"decisionOfAnotherKind",
               [](Recording& r) { r.decisions.begin()->second.type = SimDecision::Type::Show; },
               "replay: ad request 0 is a initialisation"},
        Tamper{"configurationLost",
               [](Recording& r) {
                 // The error is set and the body cleared together, so the entry describes a
                 // request that failed and brought nothing back.
                 r.http.begin()->second.error = "HTTP 404";
                 r.http.begin()->second.body.clear();
               },
               "ad configuration unavailable: HTTP 404"}),
    [](const testing::TestParamInfo<Tamper>& row) { return std::string(row.param.name); });

struct Damage {
  const char* name;
  // Takes the text of a valid recording and returns the damaged text. Some rows ignore the input
  // and supply a text of their own.
  std::function<std::string(const std::string&)> spoil;
  const char* error;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class RecordingDamageTest : public testing::TestWithParam<Damage> {};

TEST_P(RecordingDamageTest, IsRefusedWithAClearError) {
  // The text is made anew from the shared recording for each row, so one kind of damage cannot
  // leak into another.
  const std::string text = GetParam().spoil(recordingText(drive().recording));
  try {
    parseRecording(text);
    // Reached only if the damaged text was accepted. An exception of another type is not caught
    // here and fails the test as well.
    FAIL() << "read a damaged recording";
  } catch (const RecordingError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
  }
}

// Replaces the first occurrence only, which is why the damaged step is reported for frame 0. If
// the text sought is absent, the file comes back undamaged and the test fails for having read it,
// so a change in how recordings are written cannot pass unnoticed.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordingDamageTest,
    testing::Values(
        Damage{"truncated", [](const std::string& file) { return file.substr(0, file.size() / 2); },
               "not a recording"},
        Damage{"empty", [](const std::string&) { return std::string(); }, "not a recording"},
        Damage{"otherJson", [](const std::string&) { return std::string(R"({"frames": []})"); }, "format"},
        Damage{"laterVersion",
               [](const std::string& file) { return replaced(file, R"("version":1)", R"("version":9)"); },
               "version 9 is not 1"},
        Damage{"frameStepNotANumber",
               [](const std::string& file) {
                 // The number sought is 1/60 as a double is written in full, so this row depends
                 // on the first frames having that step.
                 return replaced(file, R"("dt":0.016666666666666666)", R"("dt":"x")");
               },
               "frame 0:"},
        Damage{"negativeFrameStep",
               [](const std::string& file) {
                 // Still a number, so it gets past the check of the type and has to be stopped by
                 // the range of 0 to 60.
                 return replaced(file, R"("dt":0.016666666666666666)", R"("dt":-1)");
               },
               "frame 0: dt: must be a number from 0 to 60, not -1"},
        Damage{"unknownInput",
               [](const std::string& file) {
                 // Only the key is renamed, in the first input change that begins with throttle,
                 // and its value stays valid. The refusal can then come only from the unknown
                 // name.
                 return replaced(file, R"("input":{"throttle")", R"("input":{"thrust")");
               },
               "input: thrust: unknown member"},
        Damage{"unknownOutcome",
               [](const std::string& file) { return replaced(file, R"("outcome":")", R"("outcome":"x)"); },
               "outcome: unknown show outcome"}),
    [](const testing::TestParamInfo<Damage>& row) { return std::string(row.param.name); });

TEST(RecordingFileTest, AMissingFileIsNamedInTheError) {
  test::TempDir dir;
  try {
    // The folder is new and empty, so the file cannot exist.
    readRecording(dir / "none.json");
    FAIL() << "read a missing recording";
  } catch (const RecordingError& e) {
    EXPECT_NE(std::string(e.what()).find("none.json: no such file"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace lh
