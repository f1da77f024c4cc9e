// The numbers a truck drives by: body, wheels, suspension, engine, brakes and steering.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace lh {

/// The truck's frame: origin on the ground under the truck, x right, y up, z forward; metres.

/// One box of the chassis' collision shape.
struct ChassisBox {
  glm::vec3 size{1.0f};    ///< width, height, length
  glm::vec3 center{0.0f};  ///< in the truck's frame
};

/// One axle: a wheel at each end.
struct AxleTuning {
  float z = 0.0f;          ///< metres ahead of the truck's origin
  float halfTrack = 0.8f;  ///< metres from the middle to each wheel
  float steer = 0.0f;      ///< share of the steering angle this axle takes: 1 front, 0 fixed
  bool driven = false;     ///< the engine's force goes to the driven wheels, shared equally
};

struct SuspensionTuning {
  float restLength = 0.35f;  ///< metres of spring without load
  float travel = 0.20f;      ///< metres it may compress or extend from rest; must exceed the sag
  /// Per kilogram of truck, as Bullet counts it: the truck sags g / (wheels × stiffness) metres.
  float stiffness = 20.0f;
  float dampingCompression = 2.0f;
  float dampingRelaxation = 3.0f;
  float maxForce = 60000.0f;   ///< newtons per wheel
  float frictionSlip = 1.2f;   ///< tyre grip; braking grip is about twice this
  float rollInfluence = 0.2f;  ///< 0 to 1: how much cornering rolls the body (0.7 and up tips trucks)
};

struct DriveTuning {
  float engineForce = 7000.0f;   ///< newtons at the wheels at full throttle
  float enginePower = 75000.0f;  ///< watts: the force falls to power / speed
  float topSpeedKmh = 130.0f;    ///< governor
  float reverseForce = 3500.0f;  ///< newtons
  float reverseTopSpeedKmh = 20.0f;
  float brakeForce = 17000.0f;      ///< newtons over all wheels at full brake
  float dragArea = 1.4f;            ///< drag coefficient × frontal area, m²
  float rollingResistance = 0.01f;  ///< share of the weight that rolling costs
};

struct SteeringTuning {
  float maxAngle = 0.55f;      ///< radians at standstill
  float angleAtSpeed = 0.35f;  ///< share of maxAngle left at fadeSpeedKmh and above
  float fadeSpeedKmh = 80.0f;
  float rate = 1.5f;  ///< radians per second the wheels turn towards the wanted angle
};

struct VehicleTuning {
  float mass = 2200.0f;  ///< kilograms
  std::vector<ChassisBox> chassis{{{1.8f, 1.2f, 4.2f}, {0.0f, 1.0f, 0.0f}}};
  glm::vec3 centerOfMass{0.0f, 0.75f, 0.1f};  ///< truck's frame
  float wheelRadius = 0.4f;                   ///< metres
  float wheelWidth = 0.28f;                   ///< metres, for drawing
  std::vector<AxleTuning> axles{{1.3f, 0.75f, 1.0f, false}, {-1.3f, 0.75f, 0.0f, true}};
  SuspensionTuning suspension;
  DriveTuning drive;
  SteeringTuning steering;

  int wheelCount() const { return 2 * static_cast<int>(axles.size()); }
  /// Metres the springs give under the truck's weight.
  float sag() const;
  /// Throws std::invalid_argument naming the first value that is not finite or out of its range.
  void validate() const;
};

}  // namespace lh
