// Touches and other devices' presses in; the touch controls' visibility out.
#include "desktop/touch_presence.hpp"

namespace lh {

// Keeps just the last touch's time and whether another device was pressed since, from which the
// visibility is worked out on demand.
void TouchPresence::seen(const WindowEvent& e, double now) {
  using T = WindowEvent::Type;
  if (e.source == WindowEvent::Source::Finger &&
      (e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp)) {
    lastTouch_ = now;
    otherSinceTouch_ = false;
    return;
  }
  const bool mouseButton = e.type == T::PointerDown && e.source == WindowEvent::Source::Mouse;
  if (mouseButton || e.type == T::KeyDown || e.type == T::PadButtonDown) otherSinceTouch_ = true;
}

// Quiet time counts from the touch, not the key: touched at 10, key at 12, hidden from 30.
bool TouchPresence::shown(double now) const {
  if (!lastTouch_) return false;
  return !(otherSinceTouch_ && now - *lastTouch_ >= kQuietSeconds);
}

}  // namespace lh
