// The recording file on its own: every value read back exactly or refused, frames read one at a time,
// and a write that fails leaving the earlier file whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/replay/recording.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

using nlohmann::json;

// One of everything a recording holds, each value at the edge of its range.
Recording fullRecording() {
  // The tests below edit this recording by JSON pointer and by text, so its layout matters: frame
  // 0 holds one of everything, frame 1 only a time step, decision 0 is a load and decision 1 a
  // show. Moving any of these means changing the pointers in the table of refused values.
  Recording r;
  r.program = "test";
  // 18446744073709551615 is past what a double holds exactly, so a reader that went through
  // floating point would return another seed.
  r.seed = std::numeric_limits<std::uint64_t>::max();
  r.settings = "{}";
  r.initialPrefs = {{"coins", std::numeric_limits<std::int32_t>::max()},
                    {"coinsReward", std::numeric_limits<std::int32_t>::min()}};
  r.initialInput.steer = -1.0f;
  InputState now = r.initialInput;
  now.throttle = 1.0f;
  now.mousePosition = {1280.0f, 0.5f};
  now.buttonsDown = {0, 2};
  now.touches = {{{1.0f, 2.0f}, {-3.0f, 4.0f}}};
  now.guiEvents = {{GuiEvent::Type::PointerDown, {5.0f, 6.0f}}};
  RecordedFrame frame;
  frame.seconds = 1.0 / 60.0;
  frame.appEvents = {{RecordedAppEvent::Kind::Pause, true}};
  // One name has a value and the other has none, so both forms of a stored change are written and
  // read back.
  frame.prefs = {{"coins", 1000}, {"gone", std::nullopt}};
  frame.held = {"Canvas/A"};
  frame.released = {"Canvas/B"};
  // A frame keeps only its input's changes against an earlier state, here the initial one;
  // withInputChanges() applies them to that state again.
  frame.input = inputChanges(r.initialInput, now);
  frame.clicks = {"Canvas/C"};
  // 0.1 has no exact binary form, and the test compares it with ==, so the text must keep enough
  // digits to give back the same double.
  r.frames = {frame, RecordedFrame{0.1, {}, {}, {}, {}, {}, {}}};
  SimDecision load;
  load.type = SimDecision::Type::Load;
  load.error = AdError{AdErrorKind::NoFill, "no ad"};
  load.latencySeconds = 0.5;
  r.decisions[0] = load;
  SimDecision show;
  show.type = SimDecision::Type::Show;
  show.lengthSeconds = 30.0;
  show.click = true;
  r.decisions[1] = show;
  r.http[0] = {0, "file:/config.json", 1, 200, "{}", ""};
  r.finalAppEvents = {{RecordedAppEvent::Kind::Foreground, false}};
  r.quit = true;
  r.finalPrefs = {{"coins", 1000}};
  r.log = {{LogLevel::Info, "hello"}};
  return r;
}

TEST(RecordingValuesTest, EveryValueAtTheEdgeOfItsRangeReadsBackExactly) {
  const Recording r = fullRecording();
  const Recording read = parseRecording(recordingText(r));
  EXPECT_EQ(read.seed, r.seed);
  EXPECT_EQ(read.initialPrefs, r.initialPrefs);
  EXPECT_EQ(read.initialInput, r.initialInput);
  ASSERT_EQ(read.frames.size(), 2u);
  EXPECT_EQ(read.frames[0].prefs, r.frames[0].prefs);
  // Compares the full input states after applying the changes, each to its own recording's initial
  // input.
  EXPECT_EQ(withInputChanges(read.initialInput, read.frames[0].input),
            withInputChanges(r.initialInput, r.frames[0].input));
  EXPECT_EQ(read.frames[1].seconds, 0.1);
  EXPECT_EQ(read.decisions.at(0).error->message, "no ad");
  EXPECT_TRUE(read.decisions.at(1).click);
  EXPECT_EQ(read.http.at(0).status, 200);
  EXPECT_EQ(read.finalAppEvents, r.finalAppEvents);
  EXPECT_EQ(read.log.at(0).text, "hello");
}

// A member set to a value that does not fit it: refused, naming where it is, never wrapped or rounded.
struct OutOfRange {
  const char* name;
  const char* pointer;  // where in the recording's JSON
  // Held as JSON rather than a number, so a row can also put in a boolean, a string or an array
  // where another type belongs.
  json value;
  // A part of the expected message, not the whole of it.
  const char* error;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its contents, one
// of which is a string of two megabytes.
void PrintTo(const OutOfRange& c, std::ostream* os) { *os << c.name; }

class RecordingOutOfRangeTest : public testing::TestWithParam<OutOfRange> {};

// Starts from a valid recording and changes one value, so the refusal can be traced to that value.
// The message has to name the place as well as the reason.
TEST_P(RecordingOutOfRangeTest, IsRefusedNamingTheFrameAndMember) {
  const OutOfRange& c = GetParam();
  json doc = json::parse(recordingText(fullRecording()));
  // Assigning through a pointer creates a member that is not there yet, which is how the row with
  // the unknown member "dtt" adds it.
  doc[json::json_pointer(c.pointer)] = c.value;
  try {
    parseRecording(doc.dump());
    FAIL() << "read " << c.pointer << " = " << c.value.dump();
  } catch (const RecordingError& e) {
    EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
  }
}

constexpr const char* kInt32 = "must be a whole number from -2147483648 to 2147483647, not ";

// Many values are picked because a careless conversion would turn them into something acceptable.
// In 32 bits 4294967296 wraps to 0, 4294967297 to 1 and the status 4294967496 to 200, while a
// version of 1.9 cut to a whole number is 1. Others sit one past a limit, such as 2147483648, or
// are too large for a float, such as 1e300. The lambda at the end names each test after its row,
// so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, RecordingOutOfRangeTest,
    testing::Values(
        OutOfRange{"storedValuePast32Bits", "/initialPrefs/coins", 4294967296LL,
                   "header: initialPrefs: coins: must be a whole number"},
        OutOfRange{"storedValueJustPastInt32", "/initialPrefs/coins", 2147483648LL,
                   "2147483647, not 2147483648"},
        OutOfRange{"storedValueJustBelowInt32", "/initialPrefs/coins", -2147483649LL, "not -2147483649"},
        OutOfRange{"storedValueAFraction", "/initialPrefs/coins", 1.5, "not 1.5"},
        OutOfRange{"storedValueTrue", "/initialPrefs/coins", true, "not true or false"},
        OutOfRange{"finalCoinsPast32Bits", "/finalPrefs/coins", 4294967297LL, "end: finalPrefs: coins: "},
        OutOfRange{"frameStoredValue", "/frames/0/prefs/coins", 4294967296LL, "frame 0: prefs: coins: "},
        OutOfRange{"frameStepHuge", "/frames/1/dt", 1e20, "frame 1: dt: must be a number from 0 to 60"},
        OutOfRange{"steerPastAFloat", "/frames/0/input/steer", 1e300,
                   "frame 0: input: steer: must be a number"},
        OutOfRange{"throttlePastFull", "/frames/0/input/throttle", 1.5,
                   "input: throttle: must be a number from 0 to 1"},
        OutOfRange{"initialSteer", "/initialInput/steer", -2, "header: initialInput: input: steer: "},
        OutOfRange{"mousePastAFloat", "/frames/0/input/mouse/0", 1e300, "frame 0: input: mouse: "},
        OutOfRange{"buttonPast32Bits", "/frames/0/input/buttons/1", 4294967296LL, "input: buttons: [1]: "},
        OutOfRange{"touchNotAPair", "/frames/0/input/touches/0", json::array({1}), "input: touches: [0]: "},
        OutOfRange{"appEventOnAsNumber", "/frames/0/app/0/1", 1, "frame 0: app: [0]: must be true or false"},
        OutOfRange{"versionAFraction", "/version", 1.9, "header: version: must be a whole number"},
        OutOfRange{"seedNegative", "/seed", -1, "header: seed: must be a whole number from 0 to"},
        OutOfRange{"seedAFraction", "/seed", 0.5, "header: seed: "},
        OutOfRange{"latencyHuge", "/decisions/0/latency", 1e20, "decisions: request 0: latency: "},
        OutOfRange{"lengthNegative", "/decisions/1/length", -1, "decisions: request 1: length: "},
        OutOfRange{"clickAsNumber", "/decisions/1/click", 1, "decisions: request 1: click: "},
        OutOfRange{"requestNegative", "/decisions/1/request", -1, "decisions: request: "},
        OutOfRange{"decisionTwice", "/decisions/1/request", 0, "decisions: request 0: twice"},
        OutOfRange{"httpStatusPast32Bits", "/http/0/status", 4294967496LL, "http: request 0: status: "},
        OutOfRange{"httpPollsNegative", "/http/0/polls", -1, "http: request 0: polls: "},
        OutOfRange{"httpBodyLongerThanTheClientKeeps", "/http/0/body", std::string(2 * 1024 * 1024, 'x'),
                   "http: request 0: body: longer than 1048576 bytes"},
        OutOfRange{"quitAsNumber", "/quit", 1, "end: quit: must be true or false, not 1"},
        OutOfRange{"logLineNotText", "/log/0/1", 5, "log line 1: must be a string"},
        OutOfRange{"unknownFrameMember", "/frames/1/dtt", 1, "frame 1: dtt: unknown member"}),
    [](const testing::TestParamInfo<OutOfRange>& row) { return std::string(row.param.name); });

TEST(RecordingValuesTest, AMemberMissingOrTwiceIsRefused) {
  json doc = json::parse(recordingText(fullRecording()));
  doc.erase("quit");
  EXPECT_THROW(parseRecording(doc.dump()), RecordingError);
  std::string text = recordingText(fullRecording());
  // The second seed is put into the text because a parsed JSON object holds one value per name and
  // could not carry both.
  text.insert(text.find("\"seed\""), "\"seed\":1,");
  try {
    parseRecording(text);
    FAIL() << "read a recording with two seeds";
  } catch (const RecordingError& e) {
    EXPECT_NE(std::string(e.what()).find("member \"seed\" twice"), std::string::npos) << e.what();
  }
}

// Opening the file checks every frame but keeps none; frame() then reads the one asked for. The
// same checks run on the compact file and on an indented one, where every frame starts at another
// offset.
TEST(RecordingFramesTest, AFileReadsEachFrameWhenAskedAfterCheckingThemAll) {
  test::TempDir dir;
  Recording r = fullRecording();
  // These follow the two frames already there, so frame n lasts (n - 2) / 100 seconds: frame 9 has
  // 0.07 and frame 101, the last of 102, has 0.99.
  for (int i = 0; i < 100; ++i) r.frames.push_back({static_cast<double>(i) / 100.0, {}, {}, {}, {}, {}, {}});
  // Brackets inside a name, and the file laid out by hand: a frame is found by what the parser read.
  r.frames[0].clicks.push_back("Canvas/}{\"]");
  const auto check = [&r](const RecordingFile& file) {
    EXPECT_EQ(file.frameCount(), 102u);
    EXPECT_TRUE(file.recording().frames.empty()) << "the frames are not kept";
    EXPECT_EQ(file.recording().finalPrefs, r.finalPrefs);
    EXPECT_EQ(file.frame(9).seconds, 0.07);
    EXPECT_EQ(file.frame(101).seconds, 0.99);
    const RecordedFrame first = file.frame(0);
    EXPECT_EQ(first.clicks, r.frames[0].clicks);
    EXPECT_EQ(first.prefs, r.frames[0].prefs);
    EXPECT_EQ(first.input, r.frames[0].input);
    EXPECT_EQ(first.appEvents, r.frames[0].appEvents);
  };
  writeRecording(r, dir / "run.json");
  check(RecordingFile(dir / "run.json"));
  // Parsing and dumping with an indent of 3 keeps the values but changes the spacing and sorts the
  // members by name.
  std::ofstream(dir / "spaced.json") << nlohmann::json::parse(recordingText(r)).dump(3);
  check(RecordingFile(dir / "spaced.json"));

  // A bad frame far down is found before any is played.
  std::string text = recordingText(r);
  // The text replaced is 11 characters long and is the whole last frame, as a frame with nothing
  // but its step is written with dt alone. The result is still valid JSON, so it is the range
  // check that must refuse it.
  text.replace(text.rfind("{\"dt\":0.99}"), 11, "{\"dt\":-0.99}");
  std::ofstream(dir / "bad.json") << text;
  try {
    RecordingFile bad(dir / "bad.json");
    FAIL() << "read a recording with a bad last frame";
  } catch (const RecordingError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json: frame 101: dt: "), std::string::npos) << e.what();
  }
}

// Reads the file as raw bytes, so that two versions of it can be compared exactly.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writing a recording larger than the file size limit allows, in a child process (the limit and the
// signal it raises are the process's own): the write fails with the reason and leaves the earlier file.
TEST(RecordingWriteTest, AWriteThatFailsPartWayKeepsTheEarlierRecordingAndSaysWhy) {
  test::TempDir dir;
  const auto file = dir / "run.json";
  const Recording small = fullRecording();
  writeRecording(small, file);
  const std::string before = fileText(file);
  Recording large = small;
  // Each added frame takes at least the 12 characters of {"dt":0.016}, so 20000 of them come to
  // over 240000 bytes, well past the limit of 65536 set in the child.
  for (int i = 0; i < 20000; ++i) large.frames.push_back({0.016, {}, {}, {}, {}, {}, {}});

  // The child sends its outcome back through this pipe, since a variable set after the fork
  // changes only in the child's own memory.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    // By default this signal ends the process. Ignored, it lets the write return an error, which
    // the recording's writer can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Stays as it is if the write does not throw, and the parent's search for the error text then
    // fails.
    std::string message = "written";
    try {
      writeRecording(large, file);
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
    (void)!::write(pipeFds[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string message;
  char buffer[512];
  // Reading ends when no process holds the write end any more, so the parent has to close its own
  // copy first, or this loop would wait forever.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // True only if the child reached its own exit; one ended by a signal fails here, before its
  // message is judged.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(message.find("cannot write the recording " + file.string() + ": File too large"),
            std::string::npos)
      << message;
  // The failed write must not have touched the earlier file at all, so the bytes are compared and
  // not just the parsed values.
  EXPECT_EQ(fileText(file), before) << "the earlier recording was spoiled";
  EXPECT_EQ(parseRecording(fileText(file)).finalPrefs, small.finalPrefs);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    left.push_back(entry.path().filename());
  // The exact list catches anything the failed write left in the folder, whatever its name.
  EXPECT_EQ(left, std::vector<std::string>{"run.json"}) << "a temporary file was left beside it";

  // Without the limit the same write replaces it.
  writeRecording(large, file);
  // Shows that the size limit caused the failure above: the same recording and path now succeed,
  // and all 20002 frames are read back.
  EXPECT_EQ(parseRecording(fileText(file)).frames.size(), large.frames.size());
}

// The missing part is the parent folder, which the writer does not create; the error carries the
// file's name and the system's reason.
TEST(RecordingWriteTest, AFolderThatIsNotThereIsNamedWithTheReason) {
  test::TempDir dir;
  try {
    writeRecording(fullRecording(), dir / "none" / "run.json");
    FAIL() << "wrote into a missing folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("run.json: No such file or directory"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace lh
