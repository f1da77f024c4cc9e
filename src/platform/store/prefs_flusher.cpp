// Saving the stored settings' unsaved writes once they are a second old, or at once when asked.
#include "platform/store/prefs_flusher.hpp"

#include <utility>

#include "platform/store/prefs.hpp"

namespace lh {

PrefsFlusher::PrefsFlusher(Prefs& prefs, std::function<Clock::time_point()> now)
    : prefs_(prefs), now_(std::move(now)) {}

void PrefsFlusher::frameEnd() {
  if (!prefs_.hasUnsavedChanges()) {
    waitingSince_.reset();
    return;
  }
  const Clock::time_point now = now_();
  if (!waitingSince_) {
    waitingSince_ = now;
    return;
  }
  if (now - *waitingSince_ < kMaxAge) return;
  if (prefs_.save()) {
    waitingSince_.reset();
  } else {
    waitingSince_ = now;
  }
}

void PrefsFlusher::flush() {
  if (!prefs_.hasUnsavedChanges() || prefs_.save()) waitingSince_.reset();
}

}  // namespace lh
