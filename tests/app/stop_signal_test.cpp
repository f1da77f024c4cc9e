// SIGTERM and SIGINT stop the real program in every mode: promptly, in order, with what was written saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/headless_loop.hpp"
#include "platform/store/data_dir.hpp"
#include "platform/store/prefs.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

using Clock = std::chrono::steady_clock;

// Plain gives no end condition, Frames passes a count of 1000000000 and Script ends in a wait of
// 1000000. The last two lie far beyond the tests' time limits, so a run that ends in time was
// stopped.
enum class Mode { Plain, Frames, Script };

struct StopCase {
  Mode mode;
  int signal;
};

std::string modeName(Mode mode) {
  switch (mode) {
    case Mode::Plain:
      return "Plain";
    case Mode::Frames:
      return "Frames";
    case Mode::Script:
      return "Script";
  }
  return "";
}

// GoogleTest finds this by argument-dependent lookup and prints the parameter of a failed case
// with it. It has to stay in the namespace of StopCase, or failures show the struct as raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << modeName(c.mode) << " " << signalName(c.signal); }

// The program as a child process whose stdout and stderr come back through one pipe.
class Child {
 public:
  /// `tempDir`, when given, is the child's TMPDIR.
  explicit Child(const std::vector<std::string>& args, const std::string& tempDir = "") {
    int fds[2];
    // The pipe has to exist before the fork, so that both processes hold its ends.
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    // The child points stdout and stderr at the same write end, so the output holds the messages
    // of both in the order they were written.
    if (pid_ == 0) {
      ::dup2(fds[1], 1);
      ::dup2(fds[1], 2);
      ::close(fds[0]);
      ::close(fds[1]);
      // Set after the fork, so this process keeps its own TMPDIR. An empty `tempDir` leaves the
      // child with the inherited one.
      if (!tempDir.empty()) ::setenv("TMPDIR", tempDir.c_str(), 1);
      // The pointers borrow the text of `args`, which stays alive until execv replaces the
      // process. The const_cast is there because execv takes non-const pointers; it does not
      // change the strings.
      std::vector<char*> argv{const_cast<char*>(LONGHAUL_PROGRAM)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      // execv finds the end of the arguments by this null.
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    // With the parent's copy of the write end closed, reads reach the end of the output once the
    // child's copies are gone. If it stayed open, that end would never come.
    out_ = fds[0];
  }
  ~Child() {
    // A status of -1 means the child was not yet reaped. After a successful waitForExit the pid
    // may belong to another process, so it must not be signalled again.
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
  }

  /// Reads output until it holds `text`, for at most `seconds`.
  bool readUntil(const std::string& text, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    // The search covers everything read so far, so text that arrived earlier counts at once, and
    // text split over two reads is still found.
    while (output_.find(text) == std::string::npos) {
      // Each turn waits at most 50 ms for output. A child that closes its output early gives false
      // without waiting for the deadline.
      if (Clock::now() > deadline || !readSome(50)) return false;
    }
    return true;
  }
  /// Waits at most `seconds` for the child to end, reading what it prints; false if it did not.
  bool waitForExit(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
      int status = 0;
      // WNOHANG makes waitpid return 0 while the child runs and its pid once it has ended. A child
      // can be reaped only once, so the status is kept for status() and the destructor.
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        // The last messages may still sit in the pipe after the exit. A poll that finds nothing
        // also counts as true, so this loop ends at the end of the output or a failed read.
        while (readSome(0)) {
        }
        return true;
      }
      // Reading while waiting keeps the pipe from filling up: a child blocked on a full pipe could
      // never exit. While the output is open and quiet, the 20 ms poll also paces the loop.
      readSome(20);
    }
    return false;
  }
  // Call this only before waitForExit has succeeded, as the pid is no longer the child's after
  // that.
  void signal(int number) { ::kill(pid_, number); }
  // The raw wait status, to be taken apart with WIFEXITED and WEXITSTATUS. It is -1 until
  // waitForExit has returned true.
  int status() const { return status_; }
  const std::string& output() const { return output_; }

 private:
  // False at the end of the output.
  bool readSome(int timeoutMs) {
    pollfd p{out_, POLLIN, 0};
    // A timeout is not the end of the output, so it gives true and the caller decides whether to
    // go on.
    if (::poll(&p, 1, timeoutMs) <= 0) return true;
    char buffer[4096];
    const ssize_t got = ::read(out_, buffer, sizeof buffer);
    // Once the writers are gone poll reports the pipe at once and read returns 0, which is the
    // end.
    if (got <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = -1;
  std::string output_;
};

class StopSignalTest : public ::testing::TestWithParam<StopCase> {
 protected:
  // A fixture member outlives the locals of the test body, so the Child is ended before its folder
  // is let go.
  test::TempDir dir_;
};

TEST_P(StopSignalTest, QuitsSoonInOrderAndSaves) {
  const StopCase& c = GetParam();
  const auto data = dir_ / "data";
  std::vector<std::string> args{"--headless", "--data-dir", data.string()};
  // The signal is sent only after this text appears, so it meets a run that is under way and not
  // one still starting.
  std::string ready = "scene loaded: Menu";
  if (c.mode == Mode::Frames) args.insert(args.end(), {"--frames", "1000000000"});
  if (c.mode == Mode::Script) {
    // A purchase is written to the store and left for the quit to save; then a very long wait.
    const auto script = dir_ / "long.scenario";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // child opens the script.
    std::ofstream(script) << "press Canvas/MenuDialog/PlayButton\n"
                             "press Canvas/GarageDialog/RightButton\n"
                             "press Canvas/GarageDialog/RightButton\n"
                             "press Canvas/GarageDialog/RightButton\n"
                             "press Canvas/GarageDialog/BuyButton3\n"
                             "wait 1000000\n";
    args.insert(args.end(), {"--script", script.string()});
    // The wait is the last step, so its line shows that the purchase before it has been played.
    // Waiting for the menu alone could stop the run before there is anything to save.
    ready = "> wait 1000000\n";
  }

  Child child(args);
  // A failed ASSERT leaves the test here, and the destructor of `child` then kills the process.
  ASSERT_TRUE(child.readUntil(ready, 60)) << child.output();
  child.signal(c.signal);
  ASSERT_TRUE(child.waitForExit(20)) << "still running after " << signalName(c.signal) << "\n"
                                     << child.output();
  // False if the signal itself killed the process, so this tells an orderly quit from the default
  // action.
  ASSERT_TRUE(WIFEXITED(child.status())) << child.output();
  // The shell's convention for an end by signal: SIGTERM is 15 and gives 143, SIGINT is 2 and
  // gives 130.
  EXPECT_EQ(WEXITSTATUS(child.status()), 128 + c.signal) << child.output();
  EXPECT_NE(child.output().find("stopping on " + signalName(c.signal) + ": quitting in order"),
            std::string::npos)
      << child.output();
  if (c.mode == Mode::Script) {
    EXPECT_NE(child.output().find("scenario stopped by " + signalName(c.signal)), std::string::npos);
    Log log;
    // The store is opened anew from the data folder after the child has ended, so the values below
    // can only come from what was saved.
    Prefs store(prefsFileIn(data), log);
    EXPECT_EQ(store.getInt("carpurchased3"), 1);
    // Checked along with the purchase flag, so a save that holds just one of the two values fails.
    EXPECT_EQ(store.getInt("coinsReward"), 19000);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, StopSignalTest,
                         ::testing::Values(StopCase{Mode::Plain, SIGTERM}, StopCase{Mode::Plain, SIGINT},
                                           StopCase{Mode::Frames, SIGTERM}, StopCase{Mode::Frames, SIGINT},
                                           StopCase{Mode::Script, SIGTERM}, StopCase{Mode::Script, SIGINT}),
                         [](const ::testing::TestParamInfo<StopCase>& caseInfo) {
                           // Mode and signal are joined because each repeats among the six cases,
                           // and GoogleTest needs a unique name for each one.
                           return modeName(caseInfo.param.mode) + signalName(caseInfo.param.signal);
                         });

// An X server of its own for one window run, on a free display number the server picks itself.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    // `name_` stays empty on failure, which the test takes as a reason to skip.
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int devNull = ::open("/dev/null", O_WRONLY);
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
      // The write end is left open across the exec, and the server is told its number as text.
      // Closing it here would leave the server nowhere to report its display.
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    char c = 0;
    // One byte is read at a time up to the newline, with at most 10 seconds for each. If Xvfb
    // cannot be run, the child exits, the pipe closes, and the read of 0 bytes ends the loop with
    // no number.
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    // A server that writes "7" and a newline gets the name ":7".
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() { kill(); }
  // A copy would hold the same pid, and both destructors would try to end that process.
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  /// ":N", or empty when the server did not start (no Xvfb).
  const std::string& name() const { return name_; }
  /// Ends the server at once, as a crash would: its clients' connections break.
  void kill() {
    // The guard lets the destructor run after a kill() made by the test. It also matters because
    // kill with a pid of -1 signals every process this user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Marks the server as reaped, so a second call does nothing.
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

class DisplayLossTest : public ::testing::TestWithParam<Mode> {
 protected:
  test::TempDir dir_;
};

// The X server going away is the window closing: the game quits in order, saves, and writes the
// recording asked for, which then replays to the same end.
TEST_P(DisplayLossTest, QuitsInOrderSavesAndWritesTheRecording) {
  const Mode mode = GetParam();
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no Xvfb to run a window on (scripts/setup-deps installs it)";
  ::setenv("DISPLAY", display.name().c_str(), 1);
  const auto data = dir_ / "data";
  const auto recording = dir_ / "run.replay";
  // There is no --headless here, so the run opens a window on the DISPLAY set above. The child
  // copies the environment when it forks, so the variable has to be set first.
  std::vector<std::string> args{"--data-dir", data.string(), "--record", recording.string()};
  std::string ready = "scene loaded: Menu";
  if (mode == Mode::Frames) args.insert(args.end(), {"--frames", "1000000000"});
  if (mode == Mode::Script) {
    const auto script = dir_ / "long.scenario";
    std::ofstream(script) << "press Canvas/MenuDialog/PlayButton\n"
                             "press Canvas/GarageDialog/RightButton\n"
                             "press Canvas/GarageDialog/BuyButton1\n"
                             "wait 1000000\n";
    args.insert(args.end(), {"--script", script.string()});
    ready = "> wait 1000000\n";
  }
  Child child(args);
  ASSERT_TRUE(child.readUntil(ready, 60)) << child.output();
  // Lets the window run for another half second, so the loss falls in the middle of the run.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  display.kill();
  ASSERT_TRUE(child.waitForExit(30)) << "still running after the display went away\n" << child.output();
  ASSERT_TRUE(WIFEXITED(child.status())) << child.output();
  // Losing the display counts as closing the window, not as a signal, so the plain and frame runs
  // end with 0. The script is cut off in its wait and gives 1.
  EXPECT_EQ(WEXITSTATUS(child.status()), mode == Mode::Script ? 1 : 0)
      << "a script that could not run to its end fails\n"
      << child.output();
  EXPECT_NE(child.output().find("window: the display went away: quitting in order"), std::string::npos)
      << child.output();
  EXPECT_NE(child.output().find("recording written: " + recording.string()), std::string::npos)
      << child.output();
  {
    Log log;
    Prefs store(prefsFileIn(data), log);
    EXPECT_EQ(store.getInt("loginscore"), 1) << "the quit's own write was saved";
    // The other modes buy nothing, so only the script run has a purchase to look for.
    if (mode == Mode::Script) {
      EXPECT_EQ(store.getInt("carpurchased1"), 1);
    }
  }
  // The replay is given nothing but the recording, so that file alone must be enough to reach the
  // same end.
  Child replay({"--replay", recording.string()});
  ASSERT_TRUE(replay.waitForExit(120)) << replay.output();
  EXPECT_EQ(WEXITSTATUS(replay.status()), 0) << replay.output();
  EXPECT_NE(replay.output().find("replay matched"), std::string::npos) << replay.output();
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayLossTest, ::testing::Values(Mode::Plain, Mode::Frames, Mode::Script),
                         [](const ::testing::TestParamInfo<Mode>& run) { return modeName(run.param); });

// The folders under `dir` whose names start with `prefix`.
std::vector<std::string> foldersIn(const std::filesystem::path& dir, const std::string& prefix) {
  std::vector<std::string> out;
  // Looks only at the direct entries, in no set order, so callers use just the count. The iterator
  // throws if `dir` does not exist, which is why the tests create their temporary folder first.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path().string());
  return out;
}

// A headless run of 200000 frames, recorded once for the replays that are stopped part-way.
const std::filesystem::path& longRecording() {
  // Function statics are made on the first call and kept until the process ends, so the tests for
  // both signals share one recording. `dir` comes first because the file is written inside it.
  static const test::TempDir dir;
  static const std::filesystem::path file = [] {
    const auto recording = dir / "long.json";
    Child record({"--headless", "--frames", "200000", "--data-dir", (dir / "data").string(), "--record",
                  recording.string()});
    // ADD_FAILURE is used because an ASSERT returns without a value and cannot stand in a lambda
    // that returns a path. The path is handed back even after a failure, and the recording is not
    // tried again.
    if (!record.waitForExit(600) || !WIFEXITED(record.status()) || WEXITSTATUS(record.status()) != 0)
      ADD_FAILURE() << "recording the long run failed:\n" << record.output();
    return recording;
  }();
  return file;
}

// A replay and a simulation stop in order too: after the frame under way, saying how far they got,
// with their temporary folders removed.
class StopReplayAndSimulateTest : public ::testing::TestWithParam<int> {
 protected:
  test::TempDir dir_;
};

TEST_P(StopReplayAndSimulateTest, AReplayStopsSayingHowManyFramesItPlayed) {
  const int signal = GetParam();
  const std::filesystem::path& recording = longRecording();
  // The child gets a TMPDIR of its own, so each matching folder found there comes from this run
  // and the counts are exact.
  const auto temp = dir_ / "tmp";
  std::filesystem::create_directories(temp);
  Child child({"--replay", recording.string()}, temp.string());
  ASSERT_TRUE(child.readUntil("scene loaded: Menu", 120)) << child.output();
  ASSERT_EQ(foldersIn(temp, "longhaul-replay-").size(), 1u) << "the replay works in a folder of its own";
  child.signal(signal);
  ASSERT_TRUE(child.waitForExit(20)) << "still running after " << signalName(signal) << "\n"
                                     << child.output();
  ASSERT_TRUE(WIFEXITED(child.status())) << child.output();
  EXPECT_EQ(WEXITSTATUS(child.status()), 128 + signal) << child.output();
  EXPECT_NE(child.output().find("stopping on " + signalName(signal) + ": quitting in order"),
            std::string::npos)
      << child.output();
  // How many frames were played depends on when the signal lands, so the texts on both sides of
  // the number are checked and the number is not.
  EXPECT_NE(child.output().find("replay stopped by " + signalName(signal) + " after "), std::string::npos)
      << child.output();
  EXPECT_NE(child.output().find(" of 200000 frames\n"), std::string::npos) << child.output();
  // A replay cut short has not been compared to its end, so it must not claim a match.
  EXPECT_EQ(child.output().find("replay matched"), std::string::npos) << child.output();
  // The prefix is shorter than the one looked for above, so a leftover folder of another kind
  // fails the test too.
  EXPECT_TRUE(foldersIn(temp, "longhaul-").empty()) << "the replay's temporary folder is left";
}

TEST_P(StopReplayAndSimulateTest, ASimulationStopsWithTheReportOfTheSessionsPlayed) {
  const int signal = GetParam();
  const auto temp = dir_ / "tmp";
  std::filesystem::create_directories(temp);
  // The report lies outside `temp`, so it does not mix with the check that the temporary folders
  // are gone.
  const auto csv = dir_ / "report.csv";
  // Several sessions at once: every one of their folders is removed.
  Child child({"simulate", "--seed", "3", "--sessions", "1000000", "--jobs", "4", "--recordings",
               dir_.path().string(), "--csv", csv.string()},
              temp.string());
  // The run's folder appears once the first session is under way.
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (foldersIn(temp, "longhaul-simulate-").empty() && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_FALSE(foldersIn(temp, "longhaul-simulate-").empty()) << "the simulation did not start";
  // Gives the sessions time to play, so that the signal finds several of them at work.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  child.signal(signal);
  ASSERT_TRUE(child.waitForExit(30)) << "still running after " << signalName(signal) << "\n"
                                     << child.output();
  ASSERT_TRUE(WIFEXITED(child.status())) << child.output();
  EXPECT_EQ(WEXITSTATUS(child.status()), 128 + signal) << child.output();
  EXPECT_NE(child.output().find("simulate stopped by " + signalName(signal) + " after "), std::string::npos)
      << child.output();
  EXPECT_NE(child.output().find(" of 1000000 sessions\n"), std::string::npos) << child.output();
  // The summary and the report's file of the sessions played.
  EXPECT_NE(child.output().find(" sessions, "), std::string::npos) << child.output();
  // A stopped simulation still has to write the report it was asked for.
  EXPECT_TRUE(std::filesystem::is_regular_file(csv));
  EXPECT_TRUE(foldersIn(temp, "longhaul-").empty()) << "the simulation's temporary folder is left";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopReplayAndSimulateTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& signalInfo) {
                           return signalName(signalInfo.param);
                         });

}  // namespace
}  // namespace lh
