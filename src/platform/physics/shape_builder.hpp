// Turns a collider's plain shape description into Bullet shapes owned by its body.
#pragma once

#include "platform/physics/bullet_body.hpp"
#include "platform/physics/collision_shape.hpp"

namespace lh {

/// Builds `shape` into `body.shapes` (and `body.meshes`) and returns the root shape. Parts are placed
/// relative to `origin` (the centre of mass of a dynamic body). Throws std::invalid_argument, naming
/// what is wrong, for an empty shape, a size that is not positive and finite, a bad mesh, or a plane
/// or mesh that is combined with other parts or given to a dynamic body.
btCollisionShape& buildShape(const ColliderShape& shape, bool dynamic, const glm::vec3& origin,
                             PhysicsBody& body);

}  // namespace lh
