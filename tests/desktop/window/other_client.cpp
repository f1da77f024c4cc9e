// Kept apart from the game's headers: Xlib's macros (None, Bool) clash with their names.
#include "other_client.hpp"

#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros would replace.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace lh::test {

bool resizeFromAnotherClient(glm::ivec2 size) {
  SDL_Window* shown = SDL_GL_GetCurrentWindow();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!shown || !SDL_GetWindowWMInfo(shown, &info) || info.subsystem != SDL_SYSWM_X11) {
    ADD_FAILURE() << "no X11 window to resize: " << SDL_GetError();
    return false;
  }
  Display* other = XOpenDisplay(nullptr);
  if (!other) {
    ADD_FAILURE() << "cannot open a second connection to the display";
    return false;
  }
  XResizeWindow(other, info.info.x11.window, static_cast<unsigned>(size.x), static_cast<unsigned>(size.y));
  XSync(other, False);
  XCloseDisplay(other);
  return true;
}

}  // namespace lh::test
