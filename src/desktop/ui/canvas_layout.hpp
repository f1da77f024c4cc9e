// Where every widget of the scene's canvases sits on screen this frame, back to front, and what a
// pointer or a key reaches.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace lh {

class Button;
class Engine;
class GameObject;
class Image;
class Slider;
class Text;

struct CanvasItem {
  GameObject* object = nullptr;
  /// Corners in canvas units, origin at the bottom-left of the window, y up.
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  /// Degrees, counter-clockwise on screen, about the centre.
  float rotation = 0.0f;
  const Image* image = nullptr;
  const Text* text = nullptr;
  const Slider* slider = nullptr;
  Button* button = nullptr;
};

/// Valid until the engine's next step destroys objects: lay out afresh after every step.
class CanvasLayout {
 public:
  /// The canvas size the scenes are laid out for; the window shows it scaled to fit.
  static constexpr glm::vec2 kReference{1280.0f, 720.0f};

  CanvasLayout() = default;
  /// Every canvas (a root object with a RectTransform, which stands for the whole window) and the
  /// active objects with RectTransforms below it, for a window `windowSize` pixels large (siblings in
  /// creation order, but one shown later over those shown before it); then, over
  /// them, every active panel (a RectTransform with an Image) that hangs, through active objects
  /// without RectTransforms, under a root without one, placed in the whole window, with what is
  /// below it. A canvas
  /// unit is window height / 720 pixels (or width / 1280, whichever is smaller), so the 1280 × 720
  /// layout fits and a wider window gets more room at the sides. Without `touchControls` the panels
  /// marked TouchOnly are left out, with everything on them: not drawn, not reached by pointers or keys.
  static CanvasLayout of(Engine& engine, glm::vec2 windowSize, bool touchControls = true);

  /// Window pixels per canvas unit, and the whole window in canvas units.
  float scale() const { return scale_; }
  glm::vec2 units() const { return windowSize_ / scale_; }
  glm::vec2 windowSize() const { return windowSize_; }
  const std::vector<CanvasItem>& items() const { return items_; }
  /// Window pixels (origin top-left, y down) of a canvas point, and back.
  glm::vec2 toWindow(glm::vec2 canvas) const;
  glm::vec2 toCanvas(glm::vec2 window) const;

  /// The button a press at `window` pixels reaches: the top-most widget there that takes pointers is
  /// a button that can be clicked. Buttons and images that are not see-through take pointers (so a
  /// dialog shields what is under it); texts and bars do not.
  Button* buttonAt(glm::vec2 window) const;
  /// The top-most active button that carries a KeyShortcut for `key`, or null.
  Button* buttonForKey(std::string_view key) const;

 private:
  float scale_ = 1.0f;
  glm::vec2 windowSize_{0.0f};
  std::vector<CanvasItem> items_;
};

}  // namespace lh
