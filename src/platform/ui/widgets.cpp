// Slider clamping and button clicks.
#include "platform/ui/widgets.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace lh {
namespace {

// Kept as an engine service, so each engine has its own count. It follows the raw held flag, so a
// held button that is hidden still counts.
struct HeldButtons {
  int count = 0;
};

}  // namespace

Slider::Slider(float minValue, float maxValue, float value) : value_(value) { setRange(minValue, maxValue); }

void Slider::setValue(float v) { value_ = std::clamp(v, min_, max_); }

void Slider::setRange(float minValue, float maxValue) {
  min_ = minValue;
  // Crossed bounds collapse onto the lower one, since std::clamp is undefined when the upper is
  // below the lower: setRange(5, 2) gives 5 to 5, where normalizedValue() is 0.
  max_ = std::max(minValue, maxValue);
  value_ = std::clamp(value_, min_, max_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Button::setHeld(bool held) {
  // Only a change of state moves the count, so repeated calls cannot skew it, and the destructor's
  // setHeld(false) takes back a held button's share.
  if (held != held_) engine().services().getOrAttach<HeldButtons>().count += held ? 1 : -1;
  held_ = held;
}

int Button::heldAnywhere(Engine& engine) {
  const HeldButtons* held = engine.services().find<HeldButtons>();
  return held ? held->count : 0;
}

bool Button::held() const { return held_ && interactable && gameObject().activeInHierarchy(); }

bool Button::click() {
  if (!interactable || !gameObject().activeInHierarchy()) return false;
  // Copy: a handler may switch scenes or add handlers; the click runs the list it started with.
  const auto handlers = handlers_;
  for (const auto& handler : handlers) engine().guarded(gameObject(), "button handler", handler);
  return true;
}

void Button::queueClick() {
  engine().queueInput(
      [target = Ref<Button>(*this)] {
        if (Button* b = target.tryGet()) b->click();
      },
      gameObject().path());
}

}  // namespace lh
