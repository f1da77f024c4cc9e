// The screen rectangle of a UI object: anchors, position and size in canvas pixels; turns about z.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/component.hpp"

namespace lh {

class RectTransform : public Component {
 public:
  /// Anchors as fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right).
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  /// Offset of the pivot from the anchors, in pixels.
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  /// Size in pixels beyond the anchors' span.
  glm::vec2 sizeDelta{100.0f, 30.0f};

  /// Turns the rectangle about its own z axis; negative degrees turn it clockwise on screen.
  void rotateZ(float degrees);
  /// Current turn about z in degrees, in [0, 360).
  float zRotation() const;
};

}  // namespace lh
