// Whether the window shows the touch controls: only for a player who touches the screen.
#pragma once

#include <optional>

#include "desktop/window/window_event.hpp"

namespace lh {

/// Hidden until a finger touches the window; shown from that touch on. Hidden again once the
/// keyboard, the mouse's buttons or a controller's buttons have been used since the last touch and
/// kQuietSeconds have passed without one: a player who went back to the keys loses the pedals from
/// the screen, and one who only rested a hand on a key for a moment keeps them. The mouse a touch
/// screen emulates counts as the finger it comes from, never as a mouse.
class TouchPresence {
 public:
  static constexpr double kQuietSeconds = 20.0;

  /// `now`: seconds on any steady clock.
  void seen(const WindowEvent& event, double now);
  bool shown(double now) const;

 private:
  std::optional<double> lastTouch_;
  bool otherSinceTouch_ = false;
};

}  // namespace lh
