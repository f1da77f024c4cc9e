// The Bullet world behind PhysicsWorld: bodies in and out, script moves, the step and write-back.
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/engine.hpp"
#include "platform/physics/bullet_body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world_impl.hpp"
#include "platform/physics/shape_builder.hpp"

namespace lh {
namespace {

// Far beyond any road; single precision has lost the wheels long before, so a body out here has blown up.
constexpr btScalar kWorldLimit = 1e6f;
// Metres or radians per second no body of a driving game reaches. Much faster, Bullet takes the
// body's swept bounds for an error and stops simulating it, silently.
constexpr btScalar kSpeedLimit = 1e4f;

bool valid(const btVector3& v, btScalar limit) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()) && std::abs(v.x()) < limit &&
         std::abs(v.y()) < limit && std::abs(v.z()) < limit;
}

bool valid(const btTransform& t) {
  const btMatrix3x3& m = t.getBasis();
  return valid(t.getOrigin(), kWorldLimit) && valid(m[0], 2) && valid(m[1], 2) && valid(m[2], 2);
}

btTransform bodyTransformOf(const Transform& t, const glm::vec3& centerOfMass) {
  const glm::quat rotation = t.rotation();
  return btTransform(bullet::toBt(rotation), bullet::toBt(t.position() + rotation * centerOfMass));
}

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, written through when the
// world is made: 4.4 MB resident for a world whose truck touches a few dozen things at most. Past the
// pools Bullet allocates each one on its own, so a bigger scene only costs a little speed.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

PhysicsWorld::Impl::Impl(Log& worldLog)
    : log(worldLog),
      config(poolSizes()),
      dispatcher(&config),
      world(&dispatcher, &broadphase, &solver, &config) {
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
  world.setGravity(btVector3(0, -9.81f, 0));
  // Only moving bodies need new bounds each step; the world updates a moved static one itself.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::PhysicsWorld(Log& log) : impl_(std::make_unique<Impl>(log)) {}

PhysicsWorld::~PhysicsWorld() {
  while (!impl_->bodies.empty()) remove(*impl_->bodies.back()->collider);
}

PhysicsWorld& PhysicsWorld::install(Engine& engine) {
  auto world = std::make_shared<PhysicsWorld>(engine.log());
  engine.services().attach(world);
  engine.addFixedStepHook([world](double seconds) { world->step(seconds); });
  return *world;
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::add(Collider& collider) {
  if (collider.body_) return;
  auto body = std::make_unique<PhysicsBody>();
  body->collider = &collider;
  const ColliderShape shape = collider.shape();
  const float mass = collider.isTrigger ? 0.0f : collider.bodyMass();
  if (!std::isfinite(mass) || mass < 0.0f)
    throw std::invalid_argument("collider: mass must be 0 (static) or a positive finite number");
  body->dynamic = mass > 0.0f;
  if (body->dynamic) body->centerOfMass = shape.centerOfMass;
  if (!valid(bullet::toBt(body->centerOfMass), kWorldLimit))
    throw std::invalid_argument("collider: the centre of mass is not finite");
  btCollisionShape& root = buildShape(shape, body->dynamic, body->centerOfMass, *body);
  const btTransform start = bodyTransformOf(collider.transform(), body->centerOfMass);
  if (collider.isTrigger) {
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(&root);
    ghost->setWorldTransform(start);
    ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body->object = std::move(ghost);
  } else {
    btVector3 inertia(0, 0, 0);
    if (body->dynamic) root.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &root, inertia);
    info.m_startWorldTransform = start;
    auto rigid = std::make_unique<btRigidBody>(info);
    body->rigid = rigid.get();
    body->object = std::move(rigid);
  }
  body->object->setUserPointer(body.get());
  body->lastGood = start;
  body->seenStamp = collider.transform().changeStamp();
  body->serial = impl_->nextSerial++;

  if (collider.isTrigger) {
    impl_->world.addCollisionObject(body->object.get(), bullet::kTriggerGroup, bullet::kDynamicGroup);
  } else if (body->dynamic) {
    impl_->world.addRigidBody(body->rigid, bullet::kDynamicGroup, btBroadphaseProxy::AllFilter);
  } else {
    impl_->world.addRigidBody(body->rigid, bullet::kStaticGroup,
                              btBroadphaseProxy::AllFilter ^ bullet::kStaticGroup);
  }
  collider.world_ = this;
  collider.body_ = body.get();
  impl_->bodies.push_back(std::move(body));
  try {
    collider.bodyAdded();
  } catch (...) {
    remove(collider);
    throw;
  }
}

void PhysicsWorld::remove(Collider& collider) {
  PhysicsBody* body = collider.body_;
  if (!body || collider.world_ != this) return;
  collider.bodyRemoved();
  // Bodies asleep on this one would otherwise hang in the air where it was.
  btVector3 low, high;
  body->object->getCollisionShape()->getAabb(body->object->getWorldTransform(), low, high);
  for (const auto& other : impl_->bodies) {
    if (!other->dynamic || other.get() == body) continue;
    btVector3 otherLow, otherHigh;
    other->rigid->getAabb(otherLow, otherHigh);
    if (TestAabbAgainstAabb2(low, high, otherLow - btVector3(0.1f, 0.1f, 0.1f),
                             otherHigh + btVector3(0.1f, 0.1f, 0.1f)))
      other->rigid->activate(true);
  }
  impl_->world.removeCollisionObject(body->object.get());
  // An overlap that ends because a body leaves the world sends no exit: its object is going away.
  for (const auto& other : impl_->bodies) std::erase(other->overlaps, body);
  collider.body_ = nullptr;
  collider.world_ = nullptr;
  std::erase_if(impl_->bodies, [&](const std::unique_ptr<PhysicsBody>& b) { return b.get() == body; });
}

void PhysicsWorld::step(double seconds) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
  takeScriptMoves();
  for (const auto& body : impl_->bodies)
    if (body->dynamic) body->collider->beforeStep(seconds);
  // No sub-steps of Bullet's own: the engine's fixed step is the one clock.
  impl_->world.stepSimulation(static_cast<btScalar>(seconds), 0);
  writeBack();
  sendTriggerEvents();
}

void PhysicsWorld::takeScriptMoves() {
  for (const auto& body : impl_->bodies) {
    const Transform& transform = body->collider->transform();
    const std::uint64_t stamp = transform.changeStamp();
    if (stamp == body->seenStamp) continue;
    body->seenStamp = stamp;
    const btTransform placed = bodyTransformOf(transform, body->centerOfMass);
    if (!valid(placed)) {
      impl_->log.error("physics: " + body->collider->gameObject().path() +
                       " was moved to a place out of range; its body stays where it was");
      continue;
    }
    body->object->setWorldTransform(placed);
    body->lastGood = placed;
    // Contacts of the old place would push the body as if it were still there.
    impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body->object->getBroadphaseHandle(),
                                                                     &impl_->dispatcher);
    if (body->rigid) body->rigid->setInterpolationWorldTransform(placed);
    if (body->dynamic) {
      body->rigid->setLinearVelocity(btVector3(0, 0, 0));
      body->rigid->setAngularVelocity(btVector3(0, 0, 0));
      body->rigid->clearForces();
      body->rigid->activate(true);
    }
    impl_->world.updateSingleAabb(body->object.get());
    body->collider->placed();
  }
}

void PhysicsWorld::writeBack() {
  for (const auto& body : impl_->bodies) {
    if (!body->dynamic) continue;
    const bool dropped = body->rigid->getActivationState() == DISABLE_SIMULATION;
    if (!dropped && !body->rigid->isActive()) continue;
    const btTransform& t = body->rigid->getWorldTransform();
    if (dropped || !valid(t) || !valid(body->rigid->getLinearVelocity(), kSpeedLimit) ||
        !valid(body->rigid->getAngularVelocity(), kSpeedLimit)) {
      putBack(*body);
      continue;
    }
    body->lastGood = t;
    Transform& transform = body->collider->transform();
    const glm::quat rotation = bullet::toGlm(t.getRotation());
    transform.setRotation(rotation);
    transform.setPosition(bullet::toGlm(t.getOrigin()) - rotation * body->centerOfMass);
    body->seenStamp = transform.changeStamp();
    body->collider->afterStep();
  }
}

void PhysicsWorld::putBack(PhysicsBody& body) {
  impl_->log.error("physics: " + body.collider->gameObject().path() +
                   " left the valid range; put back where it last was, stopped");
  body.rigid->setWorldTransform(body.lastGood);
  body.rigid->setInterpolationWorldTransform(body.lastGood);
  body.rigid->setLinearVelocity(btVector3(0, 0, 0));
  body.rigid->setAngularVelocity(btVector3(0, 0, 0));
  body.rigid->clearForces();
  body.rigid->forceActivationState(ACTIVE_TAG);
  impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body.rigid->getBroadphaseHandle(),
                                                                   &impl_->dispatcher);
  impl_->world.updateSingleAabb(body.rigid);
  body.collider->placed();
}

btRigidBody* PhysicsBodyAccess::rigidBody(const Collider& collider) {
  return collider.body_ ? collider.body_->rigid : nullptr;
}

btDiscreteDynamicsWorld& PhysicsBodyAccess::dynamicsWorld(const Collider& collider) {
  if (!collider.world_) throw std::logic_error("collider is not in a physics world");
  return collider.world_->impl_->world;
}

btTransform PhysicsBodyAccess::bodyTransform(const Collider& collider) {
  return bodyTransformOf(collider.transform(),
                         collider.body_ ? collider.body_->centerOfMass : glm::vec3(0.0f));
}

}  // namespace lh
