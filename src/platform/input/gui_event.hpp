// One pointer event as behaviours receive it in onGUI; kept free of engine types so anything can include it.
#pragma once

#include <glm/vec2.hpp>

namespace lh {

struct GuiEvent {
  enum class Type { PointerDown, PointerUp, PointerDrag, Other };
  Type type = Type::Other;
  /// Screen pixels, origin bottom-left.
  glm::vec2 position{0.0f};
  bool operator==(const GuiEvent&) const = default;
};

}  // namespace lh
