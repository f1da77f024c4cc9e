// In the browser the page has no display connection that could break: nothing to watch.
#include "desktop/window/display_loss.hpp"

namespace lh {

void onDisplayConnectionLost(std::function<void()>) {}

}  // namespace lh
