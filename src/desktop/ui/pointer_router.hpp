// Presses and releases of the mouse and of fingers on the canvas's buttons, turned into clicks.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>

#include "platform/engine/object.hpp"

namespace lh {

class Button;
class CanvasLayout;

/// A button is pressed (and held, for the pedals that act while held) while a pointer that went
/// down on it stays down; releasing over the same button clicks it (in the input phase of the next
/// frame), releasing elsewhere does not. Each pointer (the mouse, every finger) presses on its own.
class PointerRouter {
 public:
  void down(std::int64_t pointer, glm::vec2 window, const CanvasLayout& layout);
  void up(std::int64_t pointer, glm::vec2 window, const CanvasLayout& layout);
  /// Lets go of every press without a click: the window lost focus or an ad took the screen.
  void cancelAll();
  bool isPressed(const Button& button) const;

 private:
  void release(std::int64_t pointer);

  std::map<std::int64_t, Ref<Button>> pressed_;
};

}  // namespace lh
