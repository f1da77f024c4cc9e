// Sweeps through the static geometry: what a camera or a tool may ask of the world between steps.
#include <algorithm>

#include "platform/physics/bullet_body.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace lh {

float PhysicsWorld::sweepStatic(glm::vec3 from, glm::vec3 to, float radius) const {
  const btVector3 a = bullet::toBt(from);
  const btVector3 b = bullet::toBt(to);
  if ((b - a).length2() < 1e-8f) return 1.0f;
  btSphereShape sphere(std::max(radius, 0.01f));
  btCollisionWorld::ClosestConvexResultCallback hit(a, b);
  hit.m_collisionFilterGroup = bullet::kDynamicGroup;
  hit.m_collisionFilterMask = bullet::kStaticGroup;
  impl_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), a),
                               btTransform(btQuaternion::getIdentity(), b), hit);
  return hit.hasHit() ? static_cast<float>(hit.m_closestHitFraction) : 1.0f;
}

}  // namespace lh
