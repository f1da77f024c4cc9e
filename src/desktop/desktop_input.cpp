// Event by event into Input, the canvas's buttons and the ad overlay; driving controls once a frame.
#include "desktop/desktop_input.hpp"

#include <algorithm>
#include <cmath>

#include "desktop/ads/overlay_ad_presenter.hpp"
#include "desktop/ui/canvas_layout.hpp"
#include "desktop/ui/overlay_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

// Sticks rest a little off centre.
constexpr float kDeadZone = 0.15f;

std::string padButtonAsKey(const std::string& button) {
  if (button == "A") return "Return";
  if (button == "Start" || button == "B" || button == "Back") return "Escape";
  return "Pad" + button;
}

}  // namespace

void DesktopInput::handle(const WindowEvent& e, const CanvasLayout& layout, OverlayAdPresenter& ads) {
  using T = WindowEvent::Type;
  switch (e.type) {
    case T::PointerDown:
    case T::PointerUp:
    case T::PointerMove:
      pointer(e, layout, ads);
      break;
    case T::KeyDown:
      keysHeld_.insert(e.name);
      if (!e.repeat) key(e.name, layout, ads);
      break;
    case T::KeyUp:
      keysHeld_.erase(e.name);
      break;
    case T::PadButtonDown:
      key(padButtonAsKey(e.name), layout, ads);
      break;
    case T::PadAxis:
      padAxes_[e.name] = e.value;
      break;
    case T::PadRemoved:
      padAxes_.clear();
      break;
    default:
      break;
  }
}

void DesktopInput::key(const std::string& name, const CanvasLayout& layout, OverlayAdPresenter& ads) {
  if (ads.showing()) {
    if (name == "Escape") ads.close();
    return;
  }
  if (Button* button = layout.buttonForKey(name)) button->queueClick();
}

void DesktopInput::gui(GuiEvent::Type type, glm::vec2 bottomLeft) {
  engine_.input().pushGuiEvent({type, bottomLeft});
}

void DesktopInput::pointer(const WindowEvent& e, const CanvasLayout& layout, OverlayAdPresenter& ads) {
  using T = WindowEvent::Type;
  using S = WindowEvent::Source;
  Input& input = engine_.input();
  const glm::vec2 bottomLeft{e.position.x, layout.windowSize().y - e.position.y};
  if (e.source != S::Finger) {
    input.setMousePosition(bottomLeft);
    if (e.type != T::PointerMove) input.setMouseButton(static_cast<int>(e.pointer), e.type == T::PointerDown);
  }
  if (e.source == S::Mouse) mouse_ = e.position;
  // The emulated mouse of a touch screen stops here: its finger does the rest.
  if (e.source == S::TouchMouse) return;
  if (e.source == S::Mouse && e.pointer != 0 && e.type != T::PointerMove) return;

  // GUI events follow the mouse and the first finger down, as one pointer.
  const bool primary = e.source == S::Mouse ||
                       (fingers_.empty() ? e.type == T::PointerDown : fingers_.front().id == e.pointer);
  if (e.source == S::Finger) {
    auto finger =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.pointer; });
    if (e.type == T::PointerDown && finger == fingers_.end()) {
      fingers_.push_back({e.pointer, bottomLeft});
    } else if (finger != fingers_.end()) {
      finger->moved += bottomLeft - finger->position;
      finger->position = bottomLeft;
      if (e.type == T::PointerUp) fingers_.erase(finger);
    }
  }

  if (ads.showing()) {
    if (e.type == T::PointerUp && adCloseControl(layout.units()).contains(layout.toCanvas(e.position)))
      ads.close();
    return;
  }

  // Pointer ids: the mouse is -1, fingers keep their own.
  const std::int64_t id = e.source == S::Mouse ? -1 : e.pointer;
  switch (e.type) {
    case T::PointerDown:
      pointers_.down(id, e.position, layout);
      if (e.source == S::Mouse) mouseDown_ = true;
      if (primary) gui(GuiEvent::Type::PointerDown, bottomLeft);
      break;
    case T::PointerUp:
      pointers_.up(id, e.position, layout);
      if (e.source == S::Mouse) mouseDown_ = false;
      if (primary) gui(GuiEvent::Type::PointerUp, bottomLeft);
      break;
    case T::PointerMove:
      if (primary && (e.source == S::Finger || mouseDown_)) gui(GuiEvent::Type::PointerDrag, bottomLeft);
      break;
    default:
      break;
  }
}

void DesktopInput::beginFrame() {
  Input& input = engine_.input();
  std::vector<Touch> touches;
  for (Finger& f : fingers_) {
    touches.push_back({f.position, f.moved});
    f.moved = glm::vec2(0.0f);
  }
  input.setTouches(std::move(touches));

  const auto held = [&](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return keysHeld_.count(n) > 0; });
  };
  const auto pad = [&](const char* axis) {
    auto found = padAxes_.find(axis);
    return found == padAxes_.end() ? 0.0f : found->second;
  };
  float stick = pad("LeftX");
  stick = std::abs(stick) < kDeadZone ? 0.0f : (stick - std::copysign(kDeadZone, stick)) / (1.0f - kDeadZone);
  const float throttle = std::max(held({"Up", "W"}) ? 1.0f : 0.0f, pad("TriggerRight"));
  const float brake = std::max(held({"Down", "S", "Space"}) ? 1.0f : 0.0f, pad("TriggerLeft"));
  const float steer = std::clamp(
      (held({"Right", "D"}) ? 1.0f : 0.0f) - (held({"Left", "A"}) ? 1.0f : 0.0f) + stick, -1.0f, 1.0f);
  // Written only on change, so whatever else holds the controls (a scenario) is not overridden
  // every frame by keys nobody touches.
  if (throttle != throttle_) input.setAxis(Input::kThrottle, throttle_ = throttle);
  if (brake != brake_) input.setAxis(Input::kBrake, brake_ = brake);
  if (steer != steer_) input.setAxis(Input::kSteer, steer_ = steer);
}

void DesktopInput::releaseAll() {
  keysHeld_.clear();
  padAxes_.clear();
  pointers_.cancelAll();
  mouseDown_ = false;
  fingers_.clear();
}

}  // namespace lh
