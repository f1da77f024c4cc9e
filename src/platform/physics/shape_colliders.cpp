// The shape descriptions of the box, cylinder, plane and mesh colliders.
#include "platform/physics/shape_colliders.hpp"

namespace lh {

ColliderShape BoxCollider::shape() const { return {{{ShapePart::Kind::Box, size, center, nullptr}}, center}; }

ColliderShape CylinderCollider::shape() const {
  return {{{ShapePart::Kind::Cylinder, {2.0f * radius, height, 2.0f * radius}, center, nullptr}}, center};
}

ColliderShape PlaneCollider::shape() const {
  return {{{ShapePart::Kind::Plane, glm::vec3(1.0f), {}, nullptr}}, {}};
}

ColliderShape MeshCollider::shape() const {
  return {{{ShapePart::Kind::Mesh, glm::vec3(1.0f), {}, &mesh}}, {}};
}

}  // namespace lh
