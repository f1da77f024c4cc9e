// State changes only, in the order the scenario runner's app background and foreground use.
#include "desktop/app_lifecycle.hpp"

namespace lh {

void AppLifecycle::focusGained() {
  if (focused_) return;
  focused_ = true;
  calls_.focus(true);
}

void AppLifecycle::focusLost() {
  if (!focused_) return;
  focused_ = false;
  calls_.focus(false);
}

void AppLifecycle::minimised() {
  focusLost();
  if (background_) return;
  background_ = true;
  calls_.pause(true);
  calls_.foreground(false);
}

void AppLifecycle::restored() {
  if (!background_) return;
  background_ = false;
  calls_.foreground(true);
  calls_.pause(false);
}

}  // namespace lh
