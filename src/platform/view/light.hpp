// Sunlight for the renderer: a directional light along its object's forward, with the sky's ambient.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.hpp"

namespace lh {

/// Shines along its object's forward (+z) from infinitely far away. A front end uses the first one
/// it finds on an active object, and a plain noon sun when there is none.
class Light : public Component {
 public:
  /// Linear RGB 0..1 (light adds up linearly, unlike the display colours of shapes), times intensity
  /// (1 is full daylight).
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  /// Light that reaches every surface from the sky, linear RGB 0..1.
  glm::vec3 ambient{0.34f, 0.38f, 0.46f};
  /// Whether shapes cast shadows in this light (where the front end's quality allows them).
  bool shadows = true;
};

}  // namespace lh
