// Event by event into Input, the canvas's buttons and the ad overlay; driving controls once a frame.
#include "desktop/desktop_input.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "desktop/ads/overlay_ad_presenter.hpp"
#include "desktop/ui/canvas_layout.hpp"
#include "desktop/ui/overlay_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

// Turns window events into held state and immediate presses, then turns that held state into
// driving values once a frame. handle() records keys, controller readings and fingers as they
// arrive and passes clicks on to the canvas or the ad. beginFrame() reads those records and writes
// touches and axes into Input, so it has to run after the frame's events and before the engine's
// step. releaseAll() empties the records, and the next beginFrame() carries the release into the
// axes.
bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

DesktopInput::DesktopInput(Engine& engine, InputBindings bindings)
    : engine_(engine), bindings_(std::move(bindings)) {
  // A binding names the axis itself, such as "Steer"; naming a key twin, whose keysOf is filled,
  // is refused just like an unknown name.
  for (const DrivingBinding& b : bindings_.driving)
    if (const DrivingAxis* axis = drivingAxis(b.axis); !axis || !axis->keysOf.empty())
      throw std::invalid_argument("a binding to \"" + b.axis + "\", not a driving axis");
}

std::string DesktopInput::padButtonAsKey(const std::string& button) const {
  for (const PadKeyBinding& b : bindings_.padKeys)
    if (contains(b.padButtons, button)) return b.key;
  return "Pad" + button;
}

// Two keys of one binding held together still count once: W and Up give 1, not 2.
float DesktopInput::drivingKeys(const DrivingBinding& binding) const {
  const auto held = [](const std::vector<std::string>& bound, const std::set<std::string>& down) {
    return std::any_of(bound.begin(), bound.end(), [&](const std::string& n) { return down.count(n) > 0; });
  };
  const bool down = held(binding.keys, keysHeld_) || held(binding.padButtons, padButtonsHeld_);
  return down ? binding.direction : 0.0f;
}

float DesktopInput::drivingAxes(const DrivingBinding& binding) const {
  float value = 0.0f;
  for (const PadAxisBinding& axis : binding.padAxes) {
    const auto found = padAxes_.find(axis.axis);
    const float reading = found == padAxes_.end() ? 0.0f : found->second;
    // Subtracting the dead zone first avoids a jump at its edge. With a zone of 0.15, a reading of
    // 0.575 gives 0.425 / 0.85 = 0.5, and -0.575 gives -0.5. The zone must stay below 1, or the
    // division breaks.
    if (std::abs(reading) >= axis.deadZone)
      value += (reading - std::copysign(axis.deadZone, reading)) / (1.0f - axis.deadZone);
  }
  return binding.direction * value;
}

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
      // A repeat keeps the key held but does not click its button again.
      if (!e.repeat) key(e.name, layout, ads);
      break;
    case T::KeyUp:
      keysHeld_.erase(e.name);
      break;
    case T::PadButtonDown:
      padButtonsHeld_.insert(e.name);
      key(padButtonAsKey(e.name), layout, ads);
      break;
    case T::PadButtonUp:
      padButtonsHeld_.erase(e.name);
      break;
    case T::PadAxis:
      padAxes_[e.name] = e.value;
      break;
    case T::PadRemoved:
      // Held buttons and readings are not kept per controller, so a removal drops them all;
      // otherwise a trigger held at that moment would keep its last value.
      padButtonsHeld_.clear();
      padAxes_.clear();
      break;
    default:
      break;
  }
}

void DesktopInput::key(const std::string& name, const CanvasLayout& layout, OverlayAdPresenter& ads) {
  // An ad swallows every key, so a button beneath it cannot be clicked by its shortcut.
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
  // Events count y from the top, Input and GUI events from the bottom: in a window 720 high, y 100
  // becomes 620. The router and the layout below still get the original position.
  const glm::vec2 bottomLeft{e.position.x, layout.windowSize().y - e.position.y};
  if (e.source != S::Finger) {
    input.setMousePosition(bottomLeft);
    if (e.type != T::PointerMove) input.setMouseButton(static_cast<int>(e.pointer), e.type == T::PointerDown);
  }
  if (e.source == S::Mouse) mouse_ = e.position;
  // The emulated mouse of a touch screen stops here: its finger does the rest.
  if (e.source == S::TouchMouse) return;
  // Only button 0 of the mouse goes on to the canvas; the others have already reached Input above.
  if (e.source == S::Mouse && e.pointer != 0 && e.type != T::PointerMove) return;

  // GUI events follow the mouse and the first finger down, as one pointer.
  const bool primary = e.source == S::Mouse ||
                       (fingers_.empty() ? e.type == T::PointerDown : fingers_.front().id == e.pointer);
  // Whether this pointer is primary is settled before the list changes: the first finger's press
  // finds the list empty, and its release still finds the finger in front.
  if (e.source == S::Finger) {
    auto finger =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.pointer; });
    if (e.type == T::PointerDown && finger == fingers_.end()) {
      fingers_.push_back({e.pointer, bottomLeft});
    } else if (finger != fingers_.end()) {
      // Several moves can arrive in one frame, so they add up here until beginFrame() takes them;
      // this must come before the position is overwritten.
      finger->moved += bottomLeft - finger->position;
      finger->position = bottomLeft;
      if (e.type == T::PointerUp) fingers_.erase(finger);
    }
  }

  // Placed after the mouse and finger records so that they stay current under an ad, while the
  // canvas and GUI events get nothing.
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
      // A mouse moving with no button down is no drag, whereas a finger that moves is by nature
      // pressed.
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
    // The movement has been handed over, so the next frame counts from zero; a resting finger then
    // reports none.
    f.moved = glm::vec2(0.0f);
  }
  input.setTouches(std::move(touches));

  // Written only on change, so whatever else holds the controls (a scenario) is not overridden
  // every frame by keys nobody touches.
  for (std::size_t i = 0; i < kDrivingAxes.size(); ++i) {
    const DrivingAxis& axis = kDrivingAxes[i];
    // Keys and buttons hold an axis's key twin, sticks and triggers the axis itself.
    const bool keys = !axis.keysOf.empty();
    // Opposite bindings cancel: with A and D both held, "Steer Keys" gets 1 - 1 = 0. The clamp
    // below holds sums that leave the axis's range.
    float value = 0.0f;
    for (const DrivingBinding& b : bindings_.driving)
      if (b.axis == (keys ? axis.keysOf : axis.name)) value += keys ? drivingKeys(b) : drivingAxes(b);
    value = std::clamp(value, axis.low, axis.high);
    // The stored value is updated in the same step as the write, so an axis that stays at its
    // initial 0 is never written.
    if (value != driving_[i]) input.setAxis(axis.name, driving_[i] = value);
  }
}

// The last written driving values are left alone on purpose: the next beginFrame() sees them
// differ from 0 and writes the release to Input.
void DesktopInput::releaseAll() {
  keysHeld_.clear();
  padButtonsHeld_.clear();
  padAxes_.clear();
  pointers_.cancelAll();
  mouseDown_ = false;
  fingers_.clear();
}

}  // namespace lh
