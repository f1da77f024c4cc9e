// The Bullet side of the world, seen only by the physics and vehicle libraries: bodies, groups, conversions.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace lh {

class Collider;
class PhysicsWorld;

namespace bullet {

// Statics collide with what moves; triggers see only what moves, and wheel rays never see triggers.
inline constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
inline constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
inline constexpr int kWheelRayMask = kDynamicGroup | kStaticGroup;

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace bullet

/// A mesh's copies of its vertices and indices, which Bullet reads in place.
struct MeshArrays {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> view;
};

struct PhysicsBody {
  Collider* collider = nullptr;
  std::uint64_t serial = 0;                               // creation order: callbacks go out in it
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // children first, the root shape last
  std::vector<std::unique_ptr<MeshArrays>> meshes;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody, or a btGhostObject for a trigger
  btRigidBody* rigid = nullptr;               // null for a trigger
  bool dynamic = false;
  glm::vec3 centerOfMass{0.0f};  // from the object's origin to the body's, in the object's frame
  std::uint64_t seenStamp = 0;   // the transform's stamp when the world last read or wrote it
  btTransform lastGood = btTransform::getIdentity();
  std::vector<PhysicsBody*> overlaps;  // a trigger's overlaps after the last step, by serial
};

/// What the vehicle adapter reaches of a collider's body.
struct PhysicsBodyAccess {
  /// The collider's rigid body, or null when it has none in a world.
  static btRigidBody* rigidBody(const Collider& collider);
  /// The world the collider's body is in; only while it is in one.
  static btDiscreteDynamicsWorld& dynamicsWorld(const Collider& collider);
  /// The object's transform as a body transform (origin at the centre of mass).
  static btTransform bodyTransform(const Collider& collider);
};

}  // namespace lh
