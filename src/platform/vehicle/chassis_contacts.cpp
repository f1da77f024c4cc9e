// Contact manifolds and wheel rays read after a step.
#include "platform/vehicle/chassis_contacts.hpp"

#include <algorithm>
#include <cmath>

namespace lh {

float hardestKnock(const btDispatcher& dispatcher, const btRigidBody& chassis) {
  if (chassis.getInvMass() <= 0.0f) return 0.0f;
  float hardest = 0.0f;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = const_cast<btDispatcher&>(dispatcher).getManifoldByIndexInternal(i);
    if (m->getBody0() != &chassis && m->getBody1() != &chassis) continue;
    // Impulses are summed over a manifold's points, so a hit spread over four corners weighs as
    // much as the same hit on one.
    float impulse = 0.0f;
    for (int p = 0; p < m->getNumContacts(); ++p) impulse += m->getContactPoint(p).getAppliedImpulse();
    hardest = std::max(hardest, impulse);
  }
  // Impulse times inverse mass is a change of speed: 20000 N s on a 10000 kg truck gives 2 m/s.
  return hardest * chassis.getInvMass();
}

float fastestSideSlide(const btRaycastVehicle& vehicle) {
  const btRigidBody& chassis = *vehicle.getRigidBody();
  float fastest = 0.0f;
  for (int i = 0; i < vehicle.getNumWheels(); ++i) {
    const btWheelInfo& wheel = vehicle.getWheelInfo(i);
    if (!wheel.m_raycastInfo.m_isInContact) continue;
    const btVector3 at = wheel.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition();
    // The wheel's own axle, turned with its steering (the ray's axle is the chassis' one).
    const btVector3 axle = wheel.m_worldTransform.getBasis().getColumn(0);
    // The velocity is taken at the contact point, so it includes the chassis' spin: a tail
    // swinging out counts even while the centre of mass runs straight. The offset must be in world
    // axes from the centre of mass.
    const float side = chassis.getVelocityInLocalPoint(at).dot(axle);
    fastest = std::max(fastest, std::abs(side));
  }
  return fastest;
}

}  // namespace lh
