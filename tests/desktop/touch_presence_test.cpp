// When the window shows the touch controls: from a finger's touch on, until keys, mouse buttons or a
// controller took over and no finger came for a while.
#include "desktop/touch_presence.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace lh {
namespace {

using T = WindowEvent::Type;
using S = WindowEvent::Source;

// Plays a timeline of window events into one TouchPresence and asks after each step whether the
// touch controls are shown. Events go in through seen with their time and shown is asked for the
// same moment, so the answer depends on what came earlier as well as on the clock. The source
// defaults to the mouse, so finger events have to name theirs.
WindowEvent event(T type, S source = S::Mouse) {
  WindowEvent e;
  e.type = type;
  e.source = source;
  return e;
}

TEST(TouchPresence, ShownFromATouchUntilOtherDevicesHaveBeenUsedAndNoFingerCameForAWhile) {
  const double quiet = TouchPresence::kQuietSeconds;
  struct Step {
    double at;
    std::vector<WindowEvent> events;
    bool shown;
    const char* why;
  };
  // The wait runs from the last finger, not from the key: finger at 30, key at 31, hidden at 30 +
  // quiet. Later the finger at 62 comes after the click at 61 and cancels it, so the controls
  // remain even at 62 + quiet.
  const Step steps[] = {
      {0, {}, false, "hidden at the start"},
      {1,
       {event(T::KeyDown), event(T::PointerDown), event(T::PadButtonDown)},
       false,
       "keys and mouse: hidden"},
      {2, {event(T::PointerDown, S::TouchMouse)}, false, "the emulated mouse alone is no touch"},
      {3, {event(T::PointerDown, S::Finger)}, true, "a finger shows them"},
      {3 + quiet + 5, {}, true, "no other device used: they stay"},
      {29,
       {event(T::PointerMove), event(T::KeyUp), event(T::PadAxis)},
       true,
       "moves and releases are no use"},
      {30, {event(T::PointerDown, S::Finger)}, true, "touched again"},
      {31, {event(T::KeyDown)}, true, "a key, but a touch was just now"},
      {30 + quiet, {}, false, "a while without a touch after the key: hidden"},
      {60, {event(T::PointerMove, S::Finger)}, true, "a finger brings them back"},
      {61, {event(T::PointerDown)}, true, "a mouse click"},
      {62, {event(T::PointerUp, S::Finger)}, true, "a finger again starts the wait anew"},
      {61 + quiet, {}, true, "not yet"},
      {62 + quiet, {}, true, "nothing used since that finger"},
  };
  // A single object lives through all the steps, so their order and rising times matter.
  TouchPresence presence;
  for (const Step& s : steps) {
    for (const WindowEvent& e : s.events) presence.seen(e, s.at);
    EXPECT_EQ(presence.shown(s.at), s.shown) << s.why << " (at " << s.at << " s)";
  }
}

}  // namespace
}  // namespace lh
