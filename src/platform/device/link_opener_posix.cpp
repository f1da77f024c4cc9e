// Links handed to the system opener (xdg-open) as a process of its own, without a shell.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/device/device.hpp"

namespace lh {

bool Device::spawnOpener(const std::string& url) {
  std::string program = opener_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    log_.error("open link failed: cannot start " + program + ": " + std::strerror(err));
    return false;
  }
  // The opener may take its time (or hang); a waiter of its own reaps it so the frame never blocks
  // and no zombie is left, however long the Device lives.
  try {
    std::thread([pid] {
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error& e) {
    log_.warning(std::string("open link: opener started but cannot be reaped: ") + e.what());
  }
  return true;
}

}  // namespace lh
