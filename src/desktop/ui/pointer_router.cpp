// Press, release, click.
#include "desktop/ui/pointer_router.hpp"

#include "desktop/ui/canvas_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

void PointerRouter::queueClick(Engine& engine, Button& button) {
  engine.queueInput([target = Ref<Button>(button)] {
    if (Button* b = target.tryGet()) b->click();
  });
}

void PointerRouter::down(std::int64_t pointer, glm::vec2 window, const CanvasLayout& layout) {
  if (Button* button = layout.buttonAt(window)) {
    pressed_[pointer] = Ref<Button>(*button);
  } else {
    pressed_.erase(pointer);
  }
}

void PointerRouter::up(std::int64_t pointer, glm::vec2 window, const CanvasLayout& layout) {
  auto found = pressed_.find(pointer);
  if (found == pressed_.end()) return;
  Button* pressed = found->second.tryGet();
  pressed_.erase(found);
  if (pressed && layout.buttonAt(window) == pressed) queueClick(engine_, *pressed);
}

bool PointerRouter::isPressed(const Button& button) const {
  for (const auto& [pointer, ref] : pressed_)
    if (ref.tryGet() == &button) return true;
  return false;
}

}  // namespace lh
