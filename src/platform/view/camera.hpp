// A viewpoint the renderer draws the scene from: lens, sky colour and fog; the active one is chosen here.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/behaviour.hpp"

namespace lh {

class Engine;

/// Looks along its object's forward (+z) with the object's up; the picture is what a front end
/// draws. Nothing here knows how.
class Camera : public Behaviour {
 public:
  /// Vertical field of view, degrees; typically 60.
  float fieldOfView = 60.0f;
  /// Distances of the near and far clipping planes, world units.
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  /// Among enabled cameras the highest priority is drawn; of equals, the one enabled last.
  int priority = 0;
  /// Colour of the sky at the horizon, a display colour 0..1 as shapes have; the zenith is drawn a
  /// deeper blue. Fog fades into it.
  glm::vec3 skyColor{0.55f, 0.72f, 0.9f};
  /// Fog fades shapes into the sky colour from fogStart to fogEnd (world units from the camera).
  /// fogEnd at or below fogStart turns fog off.
  float fogStart = 60.0f;
  float fogEnd = 350.0f;

  void onEnable() override;
  void onDisable() override;
};

/// The enabled cameras of active objects, in the order they were enabled.
class CameraRegistry {
 public:
  /// The engine's registry, created on first use.
  static CameraRegistry& of(Engine& engine);

  void add(Camera& camera);
  void remove(Camera& camera);
  /// The highest-priority camera, the last enabled among equals; null when there is none.
  Camera* active() const;

 private:
  std::vector<Camera*> cameras_;
};

/// The camera a front end draws through, or null.
Camera* activeCamera(Engine& engine);

}  // namespace lh
