// The collider shapes a scene puts on its objects: box, cylinder, ground plane and triangle mesh.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/collider.hpp"

namespace lh {

/// A box; for a large ground prefer a plane or a mesh (a box of more than about 15 m half-size
/// throws wheel rays off in single precision).
class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};    ///< width, height, length in metres
  glm::vec3 center{0.0f};  ///< middle of the box in the object's frame
  ColliderShape shape() const override;
};

/// A cylinder standing along the object's y axis.
class CylinderCollider : public Collider {
 public:
  float radius = 0.5f;  ///< metres
  float height = 1.0f;  ///< metres
  glm::vec3 center{0.0f};
  ColliderShape shape() const override;
};

/// An endless static ground through the object's origin, facing its +y.
class PlaneCollider : public Collider {
 public:
  ColliderShape shape() const override;
  float bodyMass() const override { return 0.0f; }
};

/// Static triangles: roads, slopes and ground of any form.
class MeshCollider : public Collider {
 public:
  TriangleMesh mesh;
  ColliderShape shape() const override;
  float bodyMass() const override { return 0.0f; }
};

}  // namespace lh
