// What the window reports, in the front end's own words: no SDL type gets past the window library.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

namespace lh {

struct WindowEvent {
  enum class Type {
    Quit,     ///< the window was closed
    Resized,  ///< `position` holds the new size in window pixels
    Minimised,
    Restored,
    FocusGained,
    FocusLost,
    PointerDown,  ///< a mouse button or a finger went down at `position`
    PointerUp,
    PointerMove,
    KeyDown,  ///< `name`: the key's label ("Escape", "Return", "Space", "H", "Up", "A")
    KeyUp,
    PadButtonDown,  ///< `name`: "A", "B", "Start", ...
    PadButtonUp,
    PadAxis,   ///< `name`: "LeftX" (-1..1, right positive), "TriggerLeft"/"TriggerRight" (0..1)
    PadAdded,  ///< `name`: the controller's name
    PadRemoved,
  };
  /// Who moved a pointer: the mouse, the mouse as the system emulates it for a touch, or a finger.
  enum class Source { Mouse, TouchMouse, Finger };

  Type type = Type::Quit;
  Source source = Source::Mouse;
  /// Pointers: window pixels from the top-left corner; Resized: the new size.
  glm::vec2 position{0.0f};
  /// Mouse button (0 left, 1 right, 2 middle) or finger id.
  std::int64_t pointer = 0;
  std::string name;
  float value = 0.0f;
  /// A key held down repeats; the repeats say so.
  bool repeat = false;
  /// Which controller, for pads.
  std::int32_t pad = 0;
};

}  // namespace lh
