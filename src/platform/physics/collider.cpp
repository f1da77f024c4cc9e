// A collider joins its engine's physics world while its object is active, and reads its body's motion.
#include "platform/physics/collider.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/physics/bullet_body.hpp"
#include "platform/physics/physics_world.hpp"

namespace lh {
namespace {

// Both setters call this before they look at the body, so a NaN or infinity throws even for a
// static collider or one outside a world.
btVector3 checked(const glm::vec3& v, const char* what) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
    throw std::invalid_argument(std::string(what) + " must be finite");
  return bullet::toBt(v);
}

}  // namespace

// The derived part is already destroyed here, so a body still in the world would reach only the
// empty bodyRemoved of this class.
Collider::~Collider() { leaveWorld(); }

void Collider::onEnable() { service<PhysicsWorld>().add(*this); }

void Collider::onDisable() { leaveWorld(); }

// Removal clears world_ and body_, so a second call, such as destruction after onDisable, does
// nothing.
void Collider::leaveWorld() {
  if (world_) world_->remove(*this);
}

glm::vec3 Collider::velocity() const {
  // The dynamic test also guards the pointer: a trigger has a body but its rigid is null.
  return body_ && body_->dynamic ? bullet::toGlm(body_->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 Collider::angularVelocity() const {
  return body_ && body_->dynamic ? bullet::toGlm(body_->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void Collider::setVelocity(const glm::vec3& metresPerSecond) {
  const btVector3 v = checked(metresPerSecond, "a velocity");
  if (!body_ || !body_->dynamic) return;
  body_->rigid->setLinearVelocity(v);
  // Bullet does not move a sleeping body, so without waking it the new velocity would have no
  // effect.
  body_->rigid->activate(true);
}

void Collider::setAngularVelocity(const glm::vec3& radiansPerSecond) {
  const btVector3 v = checked(radiansPerSecond, "an angular velocity");
  if (!body_ || !body_->dynamic) return;
  body_->rigid->setAngularVelocity(v);
  body_->rigid->activate(true);
}

}  // namespace lh
