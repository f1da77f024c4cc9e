// Base of the physics shapes on objects; a trigger reports overlaps, with the other's tag, instead.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/physics/collision_shape.hpp"

namespace lh {

class PhysicsWorld;
struct PhysicsBody;

/// While its object is active in hierarchy, a collider has a body in the engine's PhysicsWorld:
/// static (mass 0), dynamic (mass above 0, moved by the world, which writes the object's transform)
/// or a trigger. Its fields are read when the body joins the world (the object is shown). Setting
/// the transform from a script moves the body there at the next step and stops it. The object's
/// scale is not applied: sizes are metres as given.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  /// A trigger volume: never collides, never hit by wheel rays; reports enter, stay and exit of the
  /// dynamic bodies that overlap it to the behaviours of both objects.
  bool isTrigger = false;
  /// Kilograms; 0 makes a static body. Triggers, planes and meshes are always static.
  float mass = 0.0f;

  /// Metres per second in world axes; zero for a static body or one outside the world.
  glm::vec3 velocity() const;
  /// Radians per second about each world axis.
  glm::vec3 angularVelocity() const;
  /// Sets the motion of a dynamic body (a static one ignores it). Throws std::invalid_argument
  /// unless every component is finite.
  void setVelocity(const glm::vec3& metresPerSecond);
  void setAngularVelocity(const glm::vec3& radiansPerSecond);
  /// True while the collider has a body in a world.
  bool inWorld() const { return body_ != nullptr; }

  /// Joins and leaves the engine's PhysicsWorld with the object.
  void onEnable() final;
  void onDisable() final;

  /// The body's pieces, read when it joins the world.
  virtual ColliderShape shape() const = 0;
  /// The mass the body is built with, kg: `mass` unless the collider knows better.
  virtual float bodyMass() const { return mass; }

 protected:
  /// For colliders that drive their own body (vehicles), called by the world: once the body is in,
  /// before and after each step (seconds, usually 1/60), after the body was moved to the object's
  /// transform with its motion stopped, and before the body leaves.
  virtual void bodyAdded() {}
  virtual void beforeStep(double /*seconds*/) {}
  virtual void afterStep() {}
  virtual void placed() {}
  virtual void bodyRemoved() {}

  /// Takes the body out of its world; a derived collider calls it from its own destructor so that
  /// bodyRemoved still reaches it.
  void leaveWorld();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsBodyAccess;
  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
};

}  // namespace lh
