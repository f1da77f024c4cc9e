// What the renderer draws for an object: a coloured box, cylinder, sphere or plane sized in world units.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/component.hpp"

namespace lh {

class Shape : public Component {
 public:
  /// Centred on the object. A cylinder runs along the axis whose size differs from the other two
  /// (a wheel {0.4, 1, 1} turns about x; a post {0.3, 3, 0.3} stands along y), along y when no
  /// axis stands out. A plane lies flat in x and z, facing up, size.y unused.
  enum class Kind { Box, Cylinder, Sphere, Plane };
  Shape(Kind shapeKind, glm::vec3 worldSize, glm::vec4 rgba)
      : kind(shapeKind), size(worldSize), color(rgba) {}
  Kind kind;
  glm::vec3 size;  ///< world units before the object's scale
  glm::vec4 color;
};

}  // namespace lh
