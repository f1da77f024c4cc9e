// The unit shapes the renderer draws everything with, as plain vertex lists.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace lh {

struct MeshData {
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;  ///< unit length, pointing out of the shape
  };
  std::vector<Vertex> vertices;
  /// Three per triangle, wound so that (b - a) x (c - a) points out of the shape.
  std::vector<std::uint32_t> indices;
};

/// A cube from -0.5 to 0.5 on every axis.
MeshData unitBox();
/// A cylinder along y, 1 high and 1 across, centred on the origin, with `segments` sides (at least 3).
MeshData unitCylinder(int segments = 24);
/// A sphere of diameter 1 with `rings` bands from pole to pole (at least 2) and `segments` around.
MeshData unitSphere(int rings = 12, int segments = 20);
/// A square 1 across in x and z at y = 0, facing up.
MeshData unitPlane();

}  // namespace lh
