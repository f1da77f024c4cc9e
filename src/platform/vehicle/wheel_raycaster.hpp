// The rays a truck's wheels cast for the ground: only solid bodies count, never a trigger or the truck.
#pragma once

#include "platform/physics/bullet_body.hpp"

namespace lh {

/// Bullet's own raycaster takes the closest hit and then drops it when it is a trigger, so a fuel
/// zone on the road would let the wheels fall through; this one skips triggers, bodies without
/// contact response and the truck's own chassis before choosing the closest hit.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace lh
