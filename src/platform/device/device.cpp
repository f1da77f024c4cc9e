// Device settings, and links checked and handed to the system opener without a shell.
#include "platform/device/device.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/base/uri_scheme.hpp"

namespace lh {
namespace {

// Why a link may not be opened, or nothing when it may. A link that passes starts with a letter,
// so the opener can never take it for an option.
std::optional<std::string_view> refusal(std::string_view url, std::string_view storeScheme) {
  if (url.empty()) return "empty link";
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) {
    return "whitespace or control character";
  }
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || !isUriScheme(url.substr(0, colon))) return "no scheme";
  const std::string scheme = asciiLower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (!rest.starts_with("//") || rest.size() == 2 || std::strchr("/?#", rest[2]) != nullptr) {
      return "no host";
    }
    return std::nullopt;
  }
  if (scheme == storeScheme) {
    if (rest.empty()) return "nothing after the scheme";
    return std::nullopt;
  }
  return "scheme not allowed";
}

}  // namespace

void Device::setSleepTimeout(int seconds) {
  if (seconds < kSystemSleep) {
    throw std::invalid_argument("sleep timeout must be seconds >= 0, kNeverSleep or kSystemSleep, got " +
                                std::to_string(seconds));
  }
  sleepTimeout_ = seconds;
}

void Device::setStoreScheme(std::string_view scheme) {
  const std::string lower = asciiLower(scheme);
  if (!isUriScheme(lower)) {
    throw std::invalid_argument("store scheme must be a letter then letters, digits, + - .");
  }
  for (std::string_view unsafe : {"javascript", "vbscript", "data", "file"}) {
    if (lower == unsafe) throw std::invalid_argument("store scheme may not be " + lower);
  }
  storeScheme_ = lower;
}

bool Device::openLink(std::string_view url) {
  if (const auto reason = refusal(url, storeScheme_)) {
    log_.warning("open link refused: " + std::string(*reason));
    return false;
  }
  std::string link(url);
  log_.info("open link: " + link);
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
