// Wheel rays filtered before the closest hit is chosen.
#include "platform/vehicle/wheel_raycaster.hpp"

namespace lh {
namespace {

// Finds the nearest body that can carry a wheel along its ray. castRay hands this callback to the
// world, which asks needsCollision before testing an object's shape, so a rejected object cannot
// hide the road behind it. Bullet's group and mask test comes first, then the object's own
// properties.
struct GroundOnly : btCollisionWorld::ClosestRayResultCallback {
  GroundOnly(const btVector3& from, const btVector3& to, const btCollisionObject& ownChassis)
      : ClosestRayResultCallback(from, to), chassis(ownChassis) {
    m_collisionFilterGroup = bullet::kDynamicGroup;
    m_collisionFilterMask = bullet::kWheelRayMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The upcast gives null for anything but a rigid body, so castRay can rely on its own upcast
    // of the hit.
    return object != &chassis && object->hasContactResponse() && btRigidBody::upcast(object) != nullptr;
  }
  const btCollisionObject& chassis;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  GroundOnly ray(from, to, chassis_);
  world_.rayTest(from, to, ray);
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  // The vehicle wants the body under the wheel, to push against it.
  return const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
}

}  // namespace lh
