// What another X client can do to the game's window, through a display connection of its own.
#pragma once

#include <glm/vec2.hpp>

namespace lh::test {

/// Resizes the window of the current OpenGL context to `size` pixels as another client would (no
/// window manager stands between them under Xvfb) and waits until the server has done it. False,
/// with a test failure, when the window is not an X11 window or the display cannot be opened.
bool resizeFromAnotherClient(glm::ivec2 size);

}  // namespace lh::test
