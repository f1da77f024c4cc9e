// The physics world of one engine: bodies of the active colliders, the fixed step, trigger callbacks.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>

namespace lh {

class Collider;
class Engine;
class Log;
struct PhysicsBody;

/// Attached to an engine as a service (one per engine) and stepped at its fixed steps. Its bodies
/// belong to the colliders of the running scene and leave with their objects.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Log& log);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Makes a world, attaches it to `engine` as its PhysicsWorld and steps it at every fixed step.
  static PhysicsWorld& install(Engine& engine);

  /// One step of `seconds` (usually 1/60; nothing happens for 0): bodies whose transform a script
  /// set move there and stop; vehicles apply their controls; the world steps; dynamic bodies write
  /// their transforms; then trigger callbacks go out (enter, stay each step, exit).
  void step(double seconds);

  /// Bodies in the world now, triggers included.
  std::size_t bodyCount() const;

  /// How far a sphere of `radius` metres moved from `from` to `to` gets before it touches a static
  /// body (road, barriers, gate beams; never a trigger or anything that moves): 0 to 1, 1 when clear.
  /// A sphere that starts inside a body is not stopped by it.
  float sweepStatic(glm::vec3 from, glm::vec3 to, float radius) const;

 private:
  friend class Collider;
  friend struct PhysicsBodyAccess;
  struct Impl;

  /// Builds the collider's body (all or nothing) and puts it in; throws std::invalid_argument for a
  /// shape it cannot build.
  void add(Collider& collider);
  void remove(Collider& collider);
  void takeScriptMoves();
  void writeBack();
  void sendTriggerEvents();
  void putBack(PhysicsBody& body);

  std::unique_ptr<Impl> impl_;
};

}  // namespace lh
