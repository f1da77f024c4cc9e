// Cameras join the registry while enabled; the active one is found from it, not by a tree walk.
#include "platform/view/camera.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace lh {

void Camera::onEnable() { CameraRegistry::of(engine()).add(*this); }

void Camera::onDisable() { CameraRegistry::of(engine()).remove(*this); }

CameraRegistry& CameraRegistry::of(Engine& engine) { return engine.services().getOrAttach<CameraRegistry>(); }

void CameraRegistry::add(Camera& camera) {
  std::erase(cameras_, &camera);
  cameras_.push_back(&camera);
}

void CameraRegistry::remove(Camera& camera) { std::erase(cameras_, &camera); }

Camera* CameraRegistry::active() const {
  Camera* best = nullptr;
  for (Camera* camera : cameras_)
    if (!best || camera->priority >= best->priority) best = camera;
  return best;
}

Camera* activeCamera(Engine& engine) { return CameraRegistry::of(engine).active(); }

}  // namespace lh
