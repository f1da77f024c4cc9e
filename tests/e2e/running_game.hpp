// The real program run as a child process, its output read from a pipe; killed when it goes out of scope.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace lh::test {

class RunningGame {
 public:
  /// Runs the program with `args`; its standard output reaches output(), and so does its standard
  /// error when `withStderr` (else it goes to /dev/null).
  explicit RunningGame(const std::vector<std::string>& args, bool withStderr = false) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    std::vector<char*> argv{const_cast<char*>(LONGHAUL_PROGRAM)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      const int err = withStderr ? out[1] : open("/dev/null", O_WRONLY | O_CLOEXEC);
      dup2(err, STDERR_FILENO);
      execv(LONGHAUL_PROGRAM, argv.data());
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
  }
  /// A scenario run, headless, on `dataDir`.
  RunningGame(const std::string& dataDir, const std::string& script, bool withStderr = false)
      : RunningGame({"--headless", "--data-dir", dataDir, "--script", script}, withStderr) {}
  ~RunningGame() {
    if (pid_ > 0) kill9();
    close(out_);
  }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  /// Reads the output until a line equal to `line` (true), the end of the output or `limit` (false).
  bool waitForLine(const std::string& line, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (std::size_t from = read_;;) {
      for (std::size_t end; (end = output_.find('\n', from)) != std::string::npos; from = end + 1) {
        if (output_.compare(from, end - from, line) == 0) {
          read_ = end + 1;
          return true;
        }
      }
      if (std::chrono::steady_clock::now() >= deadline || !readMore()) return false;
    }
  }

  /// Reads the output to its end and waits for the exit, at most `limit` in all; then the exit
  /// status, or -1 when the program was still running (it is then killed).
  int waitForExit(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline && readMore()) {
    }
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill9();
        return -1;
      }
      usleep(10'000);
    }
    pid_ = -1;
    return status;
  }

  /// Sends `signal` (a stop: SIGKILL, SIGTERM), then the status the program ended with.
  int stop(int signal) {
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  int kill9() { return stop(SIGKILL); }

  /// Everything read so far.
  const std::string& output() const { return output_; }

 private:
  /// Waits up to 100 ms for output and keeps it; false once the output has ended.
  bool readMore() {
    pollfd ready{out_, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) return true;
    char buffer[4096];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
  /// Where the next waitForLine starts looking: lines before it were waited for already.
  std::size_t read_ = 0;
};

}  // namespace lh::test
