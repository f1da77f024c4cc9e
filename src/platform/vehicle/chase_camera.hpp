// A camera that follows the shown truck from behind and above, smoothly, in scaled time.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace lh {

class GameObject;

/// Moves its own object (the camera). It follows the first of `targets` that is active in
/// hierarchy, so one camera serves a scene whose trucks are all there but only one is shown. It
/// stands still while the time scale is 0, and jumps when the gap grows past `snapDistance` (a new
/// target, a truck placed at its start).
class ChaseCamera : public Behaviour {
 public:
  std::vector<Ref<GameObject>> targets;
  /// Metres from the target in its heading (yaw only): right, up, forward; behind is negative z.
  glm::vec3 offset{0.0f, 4.5f, -11.0f};
  /// Metres above the target's origin that the camera looks at.
  float lookHeight = 1.5f;
  /// Per second: the camera closes the share 1 - e^(-followRate × t) of its gap in t seconds.
  float followRate = 4.0f;
  float snapDistance = 40.0f;  ///< metres

  void references(ReferenceVisitor& v) const override;

  void lateUpdate() override;

 private:
  const GameObject* following_ = nullptr;
  glm::vec3 heading_{0.0f, 0.0f, 1.0f};  // last level forward of the target
};

}  // namespace lh
