// Checks a truck's tuning before Bullet sees it: a NaN or a spring too short makes a truck fly or sink.
#include "platform/vehicle/vehicle_tuning.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace lh {
namespace {

// Works out how far the springs sink under the truck and refuses a tuning that could not stand or
// drive. validate throws at the first bad value. It checks single values before comparing them,
// because sag divides by the wheel count and the stiffness. Nothing is remembered, so a value
// changed later needs another call.
constexpr float kGravity = 9.81f;

void positive(float value, const char* name) {
  // The finite test is needed beside the comparison: NaN <= 0 is false, so NaN would otherwise
  // pass, as would infinity.
  if (!std::isfinite(value) || value <= 0.0f)
    throw std::invalid_argument(std::string("vehicle tuning: ") + name + " must be positive and finite");
}

// For values where zero is a usable setting, such as no drag or no reverse force.
void notNegative(float value, const char* name) {
  if (!std::isfinite(value) || value < 0.0f)
    throw std::invalid_argument(std::string("vehicle tuning: ") + name + " must be 0 or more and finite");
}

void finite(const glm::vec3& v, const char* name) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
    throw std::invalid_argument(std::string("vehicle tuning: ") + name + " must be finite");
}

}  // namespace

// Bullet multiplies the spring force by the chassis mass, so the mass cancels out: 9.81 / (4 × 20)
// is 0.123 m for a truck of any weight. Needs at least one axle and a stiffness above zero.
float VehicleTuning::sag() const {
  return kGravity / (static_cast<float>(wheelCount()) * suspension.stiffness);
}

void VehicleTuning::validate() const {
  positive(mass, "mass");
  if (chassis.empty()) throw std::invalid_argument("vehicle tuning: the chassis needs a box");
  for (const ChassisBox& box : chassis) {
    finite(box.center, "a chassis box centre");
    positive(box.size.x, "a chassis box width");
    positive(box.size.y, "a chassis box height");
    positive(box.size.z, "a chassis box length");
  }
  finite(centerOfMass, "the centre of mass");
  positive(wheelRadius, "wheel radius");
  positive(wheelWidth, "wheel width");
  if (axles.size() < 2) throw std::invalid_argument("vehicle tuning: a truck needs two axles or more");
  bool driven = false;
  for (const AxleTuning& axle : axles) {
    if (!std::isfinite(axle.z))
      throw std::invalid_argument("vehicle tuning: an axle position must be finite");
    positive(axle.halfTrack, "an axle's half track");
    if (!std::isfinite(axle.steer) || axle.steer < 0.0f || axle.steer > 1.0f)
      throw std::invalid_argument("vehicle tuning: an axle's steering share must be from 0 to 1");
    // One driven axle is enough, but the loop goes on so that the axles after it are checked too.
    driven = driven || axle.driven;
  }
  if (!driven) throw std::invalid_argument("vehicle tuning: no axle is driven");
  positive(suspension.restLength, "suspension rest length");
  positive(suspension.travel, "suspension travel");
  positive(suspension.stiffness, "suspension stiffness");
  positive(suspension.dampingCompression, "suspension damping in compression");
  positive(suspension.dampingRelaxation, "suspension damping in relaxation");
  positive(suspension.maxForce, "suspension maximum force");
  positive(suspension.frictionSlip, "friction slip");
  notNegative(suspension.rollInfluence, "roll influence");
  // The default sag of 12.3 cm leaves 7.7 cm of the 20 cm travel for bumps. A stiffness of 12 on
  // four wheels would sag 20.4 cm and be refused.
  if (sag() >= suspension.travel)
    throw std::invalid_argument("vehicle tuning: suspension travel must exceed the sag of " +
                                std::to_string(std::lround(sag() * 100.0f)) +
                                " cm, or the truck lies on its chassis");
  // Not covered by the travel check, since travel may exceed the rest length: with travel 0.20 and
  // rest length 0.10, a sag of 0.123 passes above and fails here.
  if (sag() >= suspension.restLength)
    throw std::invalid_argument("vehicle tuning: suspension rest length must exceed the sag");
  // Compares newtons for the whole truck: by default 4 × 60000 = 240000 against a weight of 2200 ×
  // 9.81 = 21582. Equality is refused too, as it leaves nothing to push the body back up.
  if (suspension.maxForce * static_cast<float>(wheelCount()) <= mass * kGravity)
    throw std::invalid_argument("vehicle tuning: the springs' maximum force cannot carry the mass");
  positive(drive.engineForce, "engine force");
  positive(drive.enginePower, "engine power");
  positive(drive.topSpeedKmh, "top speed");
  notNegative(drive.reverseForce, "reverse force");
  notNegative(drive.reverseTopSpeedKmh, "reverse top speed");
  positive(drive.brakeForce, "brake force");
  notNegative(drive.dragArea, "drag area");
  notNegative(drive.rollingResistance, "rolling resistance");
  positive(steering.maxAngle, "steering angle");
  if (!std::isfinite(steering.angleAtSpeed) || steering.angleAtSpeed < 0.0f || steering.angleAtSpeed > 1.0f)
    throw std::invalid_argument("vehicle tuning: the steering share at speed must be from 0 to 1");
  positive(steering.fadeSpeedKmh, "steering fade speed");
  positive(steering.rate, "steering rate");
}

}  // namespace lh
