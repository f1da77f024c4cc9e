// The truck table turned into vehicle tuning: one rule for all sixteen, from light pickup to road train.
#include "core/truck_tuning.hpp"

#include <algorithm>

namespace lh {
namespace {

constexpr float kGravity = 9.81f;
// The light and heavy ends of the scale; every truck falls between them by its mass.
constexpr float kLightMass = 2200.0f;
constexpr float kHeavyMass = 26000.0f;

float lerp(float light, float heavy, float h) { return light + (heavy - light) * h; }

float volume(const glm::vec3& box) { return box.x * box.y * box.z; }

}  // namespace

VehicleTuning truckTuning(const TruckModel& m) {
  VehicleTuning t;
  const float r = m.wheelRadius;
  t.mass = 600.0f * static_cast<float>(m.axles) + 200.0f * (volume(m.cab) + volume(m.cargo));
  const float h = std::clamp((t.mass - kLightMass) / (kHeavyMass - kLightMass), 0.0f, 1.0f);

  // Load box centred on the origin, cab ahead of it, both above the wheels.
  const float cabZ = m.cargo.z / 2 + m.cab.z / 2;
  t.chassis = {{m.cargo, {0.0f, r + m.cargo.y / 2, 0.0f}}, {m.cab, {0.0f, r + m.cab.y / 2, cabZ}}};
  const float front = m.cargo.z / 2 + m.cab.z;
  const float rear = -m.cargo.z / 2;
  // Engine and frame sit low: the centre of mass is well under the middle of the boxes, a little ahead.
  t.centerOfMass = {0.0f, r + 0.3f * std::max(m.cab.y, m.cargo.y),
                    (front + rear) / 2 + 0.05f * (front - rear)};

  t.wheelRadius = r;
  t.wheelWidth = 0.7f * r;
  const float halfTrack = std::max(m.cab.x, m.cargo.x) / 2 - 0.1f;
  const float frontAxle = m.cargo.z / 2 + m.cab.z * 0.5f;
  const float lastAxle = rear + r + 0.3f;
  const float tandem = 2.0f * r + 0.3f;
  t.axles = {{frontAxle, halfTrack, 1.0f, false}};
  if (m.axles >= 4) t.axles.push_back({frontAxle - tandem, halfTrack, 0.6f, false});
  if (m.axles >= 3) t.axles.push_back({lastAxle + tandem, halfTrack, 0.0f, true});
  t.axles.push_back({lastAxle, halfTrack, 0.0f, true});

  SuspensionTuning& s = t.suspension;
  s.restLength = lerp(0.35f, 0.45f, h);
  s.travel = lerp(0.20f, 0.25f, h);
  s.stiffness = lerp(20.0f, 11.0f, h);
  s.dampingCompression = lerp(2.0f, 1.0f, h);
  s.dampingRelaxation = lerp(3.0f, 1.5f, h);
  // Room for bumps and braking on top of the weight each wheel carries.
  s.maxForce = 6.0f * t.mass * kGravity / static_cast<float>(t.wheelCount());
  s.frictionSlip = lerp(1.2f, 1.0f, h);
  s.rollInfluence = 0.2f;

  DriveTuning& d = t.drive;
  d.engineForce = t.mass * lerp(3.2f, 2.1f, h);
  d.enginePower = lerp(75000.0f, 220000.0f, h);
  d.topSpeedKmh = lerp(130.0f, 90.0f, h);
  d.reverseForce = 0.5f * d.engineForce;
  d.reverseTopSpeedKmh = 20.0f;
  d.brakeForce = t.mass * lerp(8.0f, 5.5f, h);
  const float frontalArea = std::max(m.cab.x, m.cargo.x) * (std::max(m.cab.y, m.cargo.y) + r);
  d.dragArea = lerp(0.45f, 0.7f, h) * frontalArea;
  d.rollingResistance = 0.01f;

  SteeringTuning& st = t.steering;
  st.maxAngle = lerp(0.55f, 0.50f, h);
  st.angleAtSpeed = lerp(0.4f, 0.3f, h);
  st.fadeSpeedKmh = 80.0f;
  st.rate = lerp(1.5f, 0.8f, h);
  return t;
}

}  // namespace lh
