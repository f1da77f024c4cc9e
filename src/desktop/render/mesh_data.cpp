// Vertex lists of the unit box, cylinder, sphere and plane.
#include "desktop/render/mesh_data.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace lh {
namespace {

using Vertex = MeshData::Vertex;

std::uint32_t next(const MeshData& m) { return static_cast<std::uint32_t>(m.vertices.size()); }

// A flat quad a, b, c, d (in order around it) facing `normal`; wound to face out whatever order it came in.
void quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  const std::uint32_t i = next(m);
  for (glm::vec3 p : {a, b, c, d}) m.vertices.push_back({p, normal});
  const bool outward = glm::dot(glm::cross(b - a, c - a), normal) > 0.0f;
  if (outward) {
    m.indices.insert(m.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  } else {
    m.indices.insert(m.indices.end(), {i, i + 2, i + 1, i, i + 3, i + 2});
  }
}

}  // namespace

MeshData unitBox() {
  MeshData m;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = side;
      glm::vec3 u(0.0f);
      glm::vec3 v(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const glm::vec3 c = n * 0.5f;
      quad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return m;
}

MeshData unitCylinder(int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  // The side: each column shares its two vertices with the next, so the shading is smooth.
  const std::uint32_t side = next(m);
  for (int s = 0; s <= segments; ++s) {
    const float a = step * static_cast<float>(s);
    const glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
    m.vertices.push_back({n * 0.5f + glm::vec3(0, -0.5f, 0), n});
    m.vertices.push_back({n * 0.5f + glm::vec3(0, 0.5f, 0), n});
  }
  for (int s = 0; s < segments; ++s) {
    const std::uint32_t b = side + static_cast<std::uint32_t>(s) * 2;
    // Around +y the angle turns from +x towards +z: (top - bottom) x (next - bottom) points out.
    m.indices.insert(m.indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
  }
  for (float y : {-0.5f, 0.5f}) {
    const glm::vec3 n(0.0f, y * 2.0f, 0.0f);
    const std::uint32_t centre = next(m);
    m.vertices.push_back({{0.0f, y, 0.0f}, n});
    for (int s = 0; s < segments; ++s) {
      const float a = step * static_cast<float>(s);
      m.vertices.push_back({{std::cos(a) * 0.5f, y, std::sin(a) * 0.5f}, n});
    }
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
      const std::uint32_t b = centre + 1 + static_cast<std::uint32_t>((s + 1) % segments);
      if (y > 0) {
        m.indices.insert(m.indices.end(), {centre, b, a});
      } else {
        m.indices.insert(m.indices.end(), {centre, a, b});
      }
    }
  }
  return m;
}

MeshData unitSphere(int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
      m.vertices.push_back({n * 0.5f, n});
    }
  }
  const auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // Rows run from the top pole down, columns turn from +x towards +z.
      if (r > 0) m.indices.insert(m.indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s)});
      if (r < rings - 1) m.indices.insert(m.indices.end(), {at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)});
    }
  }
  return m;
}

MeshData unitPlane() {
  MeshData m;
  quad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
  return m;
}

}  // namespace lh
