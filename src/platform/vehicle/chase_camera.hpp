// A camera that follows the shown truck from behind and above, smoothly, in scaled time, keeping the
// road ahead in sight over the longest truck and never passing through the road's static geometry.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace lh {

class GameObject;
struct VehicleTuning;

/// Moves its own object (the camera). It follows the first of `targets` that is active in
/// hierarchy, so one camera serves a scene whose trucks are all there but only one is shown. It
/// stands still while the time scale is 0, and jumps when the gap grows past `snapDistance` (a new
/// target, a truck placed at its start).
///
/// It frames the target by its size: `behind` metres behind its rear, high enough that the sight
/// line over its top shows the road from `roadAhead` metres past its front, looking at the middle
/// of its top. Before each frame's place it sweeps a sphere of `radius` from that middle to the
/// place through the world's static bodies (road, barriers, gate beams) and pulls in before the
/// first it meets; it eases back out at its follow rate.
class ChaseCamera : public Behaviour {
 public:
  /// A target's extent in its own frame (x right, y up, z forward; metres from its origin).
  struct Extent {
    float rear = 0.0f;
    float front = 0.0f;
    float top = 1.5f;
  };
  /// Where the camera wants to be and the point it looks at, in the target's level frame.
  struct Frame {
    glm::vec3 eye{0.0f};
    glm::vec3 look{0.0f};
  };

  std::vector<Ref<GameObject>> targets;
  float behind = 11.0f;      ///< metres behind the target's rear
  float leastHeight = 4.5f;  ///< metres above the target's origin, at least
  float roadAhead = 15.0f;   ///< metres past the front from which the road stays in sight
  float clearance = 0.3f;    ///< metres the sight line keeps above the target's top
  float radius = 0.4f;       ///< metres kept from static bodies
  /// Per second: the camera closes the share 1 - e^(-followRate × t) of its gap in t seconds.
  float followRate = 4.0f;
  float snapDistance = 40.0f;  ///< metres

  /// A truck's extent from its chassis boxes.
  static Extent extentOf(const VehicleTuning& tuning);
  /// The frame for a target of `extent`: the eye's height is the least that keeps the sight line
  /// from it to the ground `roadAhead` past the front `clearance` over the front's top.
  Frame frameFor(const Extent& extent) const;

  /// The next frame's place is taken at once, not approached: the target was put somewhere else
  /// behind a fade.
  void cut() { cut_ = true; }

  void references(ReferenceVisitor& v) const override;

  void lateUpdate() override;

 private:
  const GameObject* following_ = nullptr;
  bool cut_ = false;
  glm::vec3 heading_{0.0f, 0.0f, 1.0f};  // last level forward of the target
};

}  // namespace lh
