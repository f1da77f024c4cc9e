// The real program killed mid-run: what it bought a few seconds earlier is in the store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/store/prefs.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

using namespace std::chrono_literals;

// Buys truck 3 in the garage, then runs frames until it is killed; nothing after the purchase saves.
// Scenario frames run as fast as they can, not on the wall clock, so the test itself waits the two
// seconds of real time between the purchase and the kill.
constexpr const char* kScript = R"(frames 5
press Canvas/MenuDialog/PlayButton
press Canvas/GarageDialog/RightButton
press Canvas/GarageDialog/RightButton
press Canvas/GarageDialog/RightButton
press Canvas/GarageDialog/BuyButton3
expect pref coinsReward == 19000
expect pref carpurchased3 == 1
frames 1000000000
)";
constexpr const char* kLastCommand = "> frames 1000000000";

/// The program running a scenario, its standard output on a pipe; killed when it goes out of scope.
class RunningGame {
 public:
  RunningGame(const std::filesystem::path& dataDir, const std::filesystem::path& script) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
      dup2(quiet, STDERR_FILENO);
      execl(LONGHAUL_PROGRAM, LONGHAUL_PROGRAM, "--headless", "--data-dir", dataDir.c_str(), "--script",
            script.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
  }
  ~RunningGame() {
    if (pid_ > 0) kill9();
    close(out_);
  }

  /// Reads the output until a line equal to `line` (true), the end of the output or `limit` (false).
  bool waitForLine(const std::string& line, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string pending;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{out_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) return false;
      pending.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        output_ += pending.substr(0, end + 1);
        if (pending.compare(0, end, line) == 0) return true;
      }
    }
    return false;
  }

  /// SIGKILL, then the status the program ended with.
  int kill9() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
};

TEST(KilledGameTest, APurchaseFollowedByTwoSecondsOfFramesSurvivesSigkill) {
  test::TempDir dir;
  const auto script = dir / "buy_then_run.scenario";
  std::ofstream(script) << kScript;

  RunningGame game(dir / "data", script);
  ASSERT_TRUE(game.waitForLine(kLastCommand, 60s)) << game.output();
  EXPECT_EQ(game.output().find("FAILED"), std::string::npos) << game.output();
  std::this_thread::sleep_for(2s);
  const int status = game.kill9();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  Log log;
  const Prefs store(dir / "data" / "prefs.sqlite", log);
  EXPECT_EQ(store.getInt("coinsReward", -1), 19000);
  EXPECT_EQ(store.getInt("carpurchased3", -1), 1);
}

}  // namespace
}  // namespace lh
