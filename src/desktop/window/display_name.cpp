// Read before SDL starts, and by the headless program before it hands a run over to the window program.
#include "desktop/window/display_name.hpp"

#include <cstdlib>

namespace lh {

std::string noDisplayNamed() {
#ifdef __EMSCRIPTEN__
  return "";  // the page's canvas
#endif
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland)) return "";
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

}  // namespace lh
