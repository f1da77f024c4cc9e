// Following the target: wanted place from its heading, an exponential approach, look at the target.
#include "platform/vehicle/chase_camera.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/references.hpp"

namespace lh {

void ChaseCamera::lateUpdate() {
  const GameObject* target = nullptr;
  for (const Ref<GameObject>& candidate : targets) {
    const GameObject* t = candidate.tryGet();
    if (t && t->activeInHierarchy()) {
      target = t;
      break;
    }
  }
  if (!target) return;
  const Transform& t = target->transform();
  glm::vec3 level = t.forward();
  level.y = 0.0f;
  // Pointing straight up or down, the truck keeps the heading it had.
  if (glm::length(level) > 1e-3f) heading_ = glm::normalize(level);
  const glm::vec3 right(heading_.z, 0.0f, -heading_.x);
  const glm::vec3 wanted = t.position() + right * offset.x + glm::vec3(0, offset.y, 0) + heading_ * offset.z;

  Transform& camera = transform();
  const bool jump = target != following_ || glm::length(wanted - camera.position()) > snapDistance;
  following_ = target;
  if (jump) {
    camera.setPosition(wanted);
  } else {
    const float share = 1.0f - std::exp(-followRate * time().deltaTime());
    camera.setPosition(camera.position() + (wanted - camera.position()) * share);
  }
  camera.lookAt(t.position() + glm::vec3(0, lookHeight, 0));
}

void ChaseCamera::references(ReferenceVisitor& v) const { v.required("targets", targets); }

}  // namespace lh
