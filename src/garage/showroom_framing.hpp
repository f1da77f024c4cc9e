// Keeps the showroom's orbit camera on the whole of the truck on display, from the pickup to the road train.
#pragma once

#include <glm/vec3.hpp>

#include "core/truck_slots.hpp"
#include "platform/engine/behaviour.hpp"

namespace lh {

class RG_RotateAround;

/// Each frame before the orbit places the camera: puts `focus` (the orbit's target) at the middle of
/// the shapes of the truck on display and sets the orbit's distance so that a sphere round them fits
/// in `fitAngle` degrees either side of the view's centre, but never nearer than `nearest`: a long
/// truck is seen whole from every side, and a small one still looks small. Eased from one truck to
/// the next, at once when a truck comes into view with none before it.
class ShowroomFraming : public Behaviour {
 public:
  TruckList trucks;
  Ref<RG_RotateAround> orbit;
  Ref<GameObject> focus;
  /// Degrees from the view's centre to the edge of what the truck may fill; under half the camera's
  /// vertical field of view, so the garage's plate and buttons stay clear of it.
  float fitAngle = 12.5f;
  /// World units.
  float nearest = 14.0f;

  void references(ReferenceVisitor& v) const override;
  void onEnable() override;
  void update() override;

  /// The distance at which a sphere of `radius` fits in `fitAngle`, never under `nearest`.
  float distanceFor(float radius) const;

 private:
  /// Middle and radius of the shapes of the truck on display; false when none is shown.
  bool measure(glm::vec3& centre, float& radius) const;
  void follow();

  bool framing_ = false;
};

}  // namespace lh
