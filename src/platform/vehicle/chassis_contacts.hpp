// What a truck's body feels through Bullet after a step: knocks against other bodies, tyres sliding.
#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

namespace lh {

/// The hardest knock the chassis took in the last step: the largest impulse of the contacts with any
/// one other body, divided by the truck's mass, so metres per second of speed lost or gained. A truck
/// resting against a barrier feels about g × step (0.16 m/s), a hit at 20 km/h several m/s.
float hardestKnock(const btDispatcher& dispatcher, const btRigidBody& chassis);

/// The fastest sideways slide of a wheel on the ground, m/s: the speed of the ground under the tyre
/// along its axle. Near 0 while the tyres roll, several m/s in a skid.
float fastestSideSlide(const btRaycastVehicle& vehicle);

}  // namespace lh
