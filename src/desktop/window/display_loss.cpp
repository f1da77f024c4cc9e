// The Xlib I/O error handler: it is called once the connection is broken and must not return.
#include "desktop/window/display_loss.hpp"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdlib>
#include <utility>

namespace lh {
namespace {

std::function<void()>& lostCallback() {
  static std::function<void()> end;
  return end;
}

XIOErrorHandler& xlibHandler() {
  static XIOErrorHandler original = nullptr;
  return original;
}

int connectionLost(Display* display) {
  static std::atomic<bool> ending{false};
  // The orderly end itself must not touch X; if something does, the second break ends at once.
  if (ending.exchange(true)) std::_Exit(1);
  if (const std::function<void()>& end = lostCallback()) end();
  if (XIOErrorHandler original = xlibHandler()) original(display);
  std::_Exit(1);
}

}  // namespace

void onDisplayConnectionLost(std::function<void()> end) {
  const bool install = !lostCallback() && end;
  const bool restore = lostCallback() && !end;
  lostCallback() = std::move(end);
  if (install) xlibHandler() = XSetIOErrorHandler(connectionLost);
  if (restore) XSetIOErrorHandler(xlibHandler());
}

}  // namespace lh
