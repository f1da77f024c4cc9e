// What a collider is made of, in plain numbers: the physics world builds its bodies from these.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace lh {

/// Triangles of a static ground or road: metres in the object's frame, three indices per triangle.
struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
};

/// One piece of a collider, in the object's frame (x right, y up, z forward; metres).
struct ShapePart {
  enum class Kind { Box, Cylinder, Plane, Mesh };
  Kind kind = Kind::Box;
  /// Box: width, height, length. Cylinder: diameter, height along y, diameter. Plane and mesh: unused.
  glm::vec3 size{1.0f};
  /// Middle of a box or cylinder; for a plane, a point of its surface (it faces the object's +y).
  glm::vec3 center{0.0f};
  /// Mesh only: the triangles, read when the body is built.
  const TriangleMesh* mesh = nullptr;
};

/// A plane or a mesh stands alone and is always static; boxes and cylinders may be combined.
struct ColliderShape {
  std::vector<ShapePart> parts;
  /// Where the mass of a dynamic body sits, in the object's frame; it turns about this point.
  glm::vec3 centerOfMass{0.0f};
};

}  // namespace lh
