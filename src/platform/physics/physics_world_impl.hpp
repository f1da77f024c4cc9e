// The state behind PhysicsWorld, shared by its source files.
#pragma once

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <memory>
#include <vector>

#include "platform/physics/bullet_body.hpp"
#include "platform/physics/physics_world.hpp"

namespace lh {

struct PhysicsWorld::Impl {
  explicit Impl(Log& log);

  Log& log;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btGhostPairCallback ghostPairs;  // before the broadphase that calls it, so it outlives it
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;  // creation order
  std::uint64_t nextSerial = 1;
};

}  // namespace lh
