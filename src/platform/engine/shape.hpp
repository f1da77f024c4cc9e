// What the renderer draws for an object: a coloured box, cylinder or sphere sized in world units.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/component.hpp"

namespace lh {

class Shape : public Component {
 public:
  enum class Kind { Box, Cylinder, Sphere };
  Shape(Kind shapeKind, glm::vec3 worldSize, glm::vec4 rgba)
      : kind(shapeKind), size(worldSize), color(rgba) {}
  Kind kind;
  glm::vec3 size;  ///< world units before the object's scale
  glm::vec4 color;
};

}  // namespace lh
