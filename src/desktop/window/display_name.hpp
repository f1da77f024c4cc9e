// Whether the environment names a display to open a window on, without loading any window library.
#pragma once

#include <string>

namespace lh {

/// Empty when DISPLAY or WAYLAND_DISPLAY names a display; else why there is none.
std::string noDisplayNamed();

}  // namespace lh
