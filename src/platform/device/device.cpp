// Device settings, and links checked before they are handed to the system opener (link_opener_*.cpp).
#include "platform/device/device.hpp"

#include <stdexcept>

#include "platform/base/uri_scheme.hpp"
#include "platform/engine/log_excerpt.hpp"

namespace lh {

// Checks settings and links before they are kept or used. A bad setting throws before its member
// changes, while a bad link is logged and gives false.
void Device::setSleepTimeout(int seconds) {
  // The named values -1 and -2 pass, so -3 is the first refused.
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
  // linkRefusal lowers only the link's scheme, so this one must be stored in lower case to match.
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

}  // namespace lh
