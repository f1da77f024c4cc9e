// A window's focus and minimising, told to the game the way a phone tells an app.
#pragma once

#include <functional>

namespace lh {

/// Losing focus is focus(false); minimising sends the app to the background: focus lost (if it was
/// not already), pause(true), then the ad networks hear it left the foreground. Restoring brings it
/// back in the opposite order; focus returns with its own event. Repeats of a state are dropped.
class AppLifecycle {
 public:
  struct Calls {
    std::function<void(bool focused)> focus;
    std::function<void(bool paused)> pause;
    std::function<void(bool foreground)> foreground;
  };
  explicit AppLifecycle(Calls calls) : calls_(std::move(calls)) {}

  void focusGained();
  void focusLost();
  void minimised();
  void restored();
  bool background() const { return background_; }

 private:
  Calls calls_;
  bool focused_ = true;
  bool background_ = false;
};

}  // namespace lh
