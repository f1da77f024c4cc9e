// The keyboard, the mouse, fingers and game controllers, fed into the engine's input and the canvas.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/input_bindings.hpp"
#include "desktop/ui/pointer_router.hpp"
#include "desktop/window/window_event.hpp"
#include "platform/input/gui_event.hpp"
#include "platform/input/input.hpp"

namespace lh {

class CanvasLayout;
class Engine;
class OverlayAdPresenter;

/// - Keys, controller buttons and axes move Input's driving controls as the bindings say
///   (defaultInputBindings: arrows or WASD, Space, the triggers and the left stick).
/// - A key down clicks the top-most button bound to it (KeyShortcut); a controller's buttons press
///   the keys the bindings give them (A is Return, Start, B and Back are Escape).
/// - The mouse moves Input's mouse (and so the "Mouse X"/"Mouse Y" axes), presses buttons on the
///   canvas and sends GUI pointer events. The mouse a touch screen emulates only moves Input's
///   mouse: the finger itself presses the buttons. Fingers are Input's touches.
/// - While an ad is on screen it takes every press: its close control skips it, as Escape does.
class DesktopInput {
 public:
  /// Throws std::invalid_argument for a binding to an axis that is not one of Input's driving axes.
  explicit DesktopInput(Engine& engine, InputBindings bindings = defaultInputBindings());

  void handle(const WindowEvent& event, const CanvasLayout& layout, OverlayAdPresenter& ads);
  /// Before each step: this frame's touches and the driving controls go into Input.
  void beginFrame();
  /// Everything let go: the window lost focus.
  void releaseAll();

  /// The real mouse's last position in window pixels, if it has been seen.
  std::optional<glm::vec2> mouse() const { return mouse_; }
  const PointerRouter& pointers() const { return pointers_; }

 private:
  struct Finger {
    std::int64_t id;
    glm::vec2 position;  // origin bottom-left
    glm::vec2 moved{0.0f};
  };
  void pointer(const WindowEvent& e, const CanvasLayout& layout, OverlayAdPresenter& ads);
  void key(const std::string& name, const CanvasLayout& layout, OverlayAdPresenter& ads);
  void gui(GuiEvent::Type type, glm::vec2 bottomLeft);
  std::string padButtonAsKey(const std::string& button) const;
  float drivingKeys(const DrivingBinding& binding) const;
  float drivingAxes(const DrivingBinding& binding) const;

  Engine& engine_;
  InputBindings bindings_;
  PointerRouter pointers_;
  std::optional<glm::vec2> mouse_;
  bool mouseDown_ = false;
  std::vector<Finger> fingers_;
  std::set<std::string> keysHeld_;
  std::set<std::string> padButtonsHeld_;
  std::map<std::string, float> padAxes_;
  /// The driving axes as last written, by their place in kDrivingAxes.
  std::array<float, kDrivingAxes.size()> driving_{};
};

}  // namespace lh
