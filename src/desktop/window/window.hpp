// The game's window: an SDL window with an OpenGL 3.3 core context, its events and its swap.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/window/window_event.hpp"

namespace lh {

/// No display to open a window on (no DISPLAY or WAYLAND_DISPLAY, or SDL could not start video).
class DisplayUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  int width = 1280;  ///< window pixels
  int height = 720;
  bool fullscreen = false;  ///< the desktop's own resolution, without a border
  std::string title = "Longhaul";
};

class Window {
 public:
  /// Opens the window and makes its context current; asks for vsync. Throws DisplayUnavailable.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Everything that happened since the last call, oldest first; game controllers are opened and
  /// closed here as they come and go.
  std::vector<WindowEvent> pollEvents();
  /// Shows the frame drawn since the last swap.
  void swap();

  /// Size in window pixels (events use these) and in framebuffer pixels (drawing uses these).
  glm::ivec2 size() const;
  /// Never more than the largest drawable set below.
  glm::ivec2 drawableSize() const;
  /// Holds the window to what the graphics driver can draw, in framebuffer pixels: a window manager
  /// is told the largest size, and a resize past it (another client may resize the window to
  /// anything the X server allows) is taken back in the same poll that sees it, before anything is
  /// drawn at that size.
  void limitDrawableSize(glm::ivec2 largest);
  /// Whether swap() waits for the display; without it the caller paces the loop itself.
  bool vsync() const { return vsync_; }
  /// The display's refresh rate in frames per second; 60 when it does not say.
  double refreshRate() const;
  /// When the connection to the display breaks, `end` runs in place of the exit Xlib would make
  /// (see onDisplayConnectionLost): it must end the process without touching this window again.
  void onDisplayLost(std::function<void()> end);
#ifdef __EMSCRIPTEN__
  /// On a page WebGL's calls run later in the browser's own process: a swap that did not wait for
  /// the drawing (a one-pixel read) would leave it out of the frame's time, and the choice of quality
  /// would never see what the picture costs. A bench may turn the wait off to time the game's work alone.
  void waitForDrawing(bool wait) { waitForDrawing_ = wait; }
#endif

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool vsync_ = false;
#ifdef __EMSCRIPTEN__
  bool waitForDrawing_ = true;
#endif
};

}  // namespace lh
