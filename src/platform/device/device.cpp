// Device settings, and links checked and handed to the system opener without a shell.
#include "platform/device/device.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/base/uri_scheme.hpp"
#include "platform/engine/log_excerpt.hpp"

namespace lh {

void Device::setSleepTimeout(int seconds) {
  if (seconds < kSystemSleep) {
    throw std::invalid_argument("sleep timeout must be seconds >= 0, kNeverSleep or kSystemSleep, got " +
                                std::to_string(seconds));
  }
  sleepTimeout_ = seconds;
}

void Device::setStoreScheme(std::string_view scheme) {
  if (const auto reason = storeSchemeRefusal(scheme)) {
    throw std::invalid_argument("store scheme refused: " + std::string(*reason));
  }
  storeScheme_ = asciiLower(scheme);
}

bool Device::openLink(std::string_view url) {
  if (const auto reason = linkRefusal(url, storeScheme_)) {
    log_.warning("open link refused: " + std::string(*reason));
    return false;
  }
  std::string link(url);
  log_.info("open link: " + logExcerpt(link));
  if (!headless_) return spawnOpener(link);
  openedLinks_.push_back(std::move(link));
  return true;
}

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
