// Press, release, click.
#include "desktop/ui/pointer_router.hpp"

#include "desktop/ui/canvas_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

// Releases whatever this pointer still holds first, so a second down without an up between them
// cannot leave the earlier button held.
void PointerRouter::down(std::int64_t pointer, glm::vec2 window, const CanvasLayout& layout) {
  release(pointer);
  if (Button* button = layout.buttonAt(window)) {
    pressed_[pointer] = Ref<Button>(*button);
    button->setHeld(true);
  }
}

void PointerRouter::up(std::int64_t pointer, glm::vec2 window, const CanvasLayout& layout) {
  auto found = pressed_.find(pointer);
  if (found == pressed_.end()) return;
  // Read before `release`, which erases the entry that `found` points at.
  Button* pressed = found->second.tryGet();
  release(pointer);
  if (pressed && layout.buttonAt(window) == pressed) pressed->queueClick();
}

void PointerRouter::cancelAll() {
  while (!pressed_.empty()) release(pressed_.begin()->first);
}

void PointerRouter::release(std::int64_t pointer) {
  auto found = pressed_.find(pointer);
  if (found == pressed_.end()) return;
  Button* button = found->second.tryGet();
  // The entry goes before `isPressed` is asked; otherwise this pointer's own press would count as
  // another finger and the button would stay held for good.
  pressed_.erase(found);
  // Another finger may still hold the same button (two thumbs on one pedal).
  if (button && !isPressed(*button)) button->setHeld(false);
}

bool PointerRouter::isPressed(const Button& button) const {
  for (const auto& [pointer, ref] : pressed_)
    if (ref.tryGet() == &button) return true;
  return false;
}

}  // namespace lh
