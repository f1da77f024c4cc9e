// What happens when the connection to the X server breaks (the server ends or goes away).
#pragma once

#include <functional>

namespace lh {

/// Xlib's own answer to a broken connection ends the process at once (exit 1). From this call on,
/// `end` runs instead, on the thread whose X call found the connection broken, and must end the
/// process itself (std::_Exit): nothing may call into X or OpenGL again, so no destructor of the
/// window may run. If it returns, or the connection breaks again while it runs, the process ends
/// with exit 1. Replaces any earlier `end`; an empty one restores Xlib's answer.
void onDisplayConnectionLost(std::function<void()> end);

}  // namespace lh
