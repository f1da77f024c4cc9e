// TruckVehicle over Bullet's raycast vehicle: wheels from the tuning, orders each step, wheel transforms.
#include "platform/vehicle/truck_vehicle.hpp"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/references.hpp"
#include "platform/vehicle/chassis_contacts.hpp"
#include "platform/vehicle/drive_model.hpp"
#include "platform/vehicle/wheel_look.hpp"
#include "platform/vehicle/wheel_raycaster.hpp"

namespace lh {
namespace {

// Drives the truck through the physics step: beforeStep turns the controls into forces and angles
// on Bullet's wheels, and afterStep reads back wheel poses, slide and knocks. The rig lives from
// bodyAdded to bodyRemoved. Methods that may run outside that span test rig_ first, while
// updateWheels relies on its callers for it. Steering angle and ramped keys feed from one step
// into the next until placed clears them.
constexpr float kKmh = 3.6f;

btRaycastVehicle::btVehicleTuning bulletTuning(const SuspensionTuning& s) {
  btRaycastVehicle::btVehicleTuning bt;
  bt.m_suspensionStiffness = s.stiffness;
  bt.m_suspensionCompression = s.dampingCompression;
  bt.m_suspensionDamping = s.dampingRelaxation;
  // Bullet takes the travel in centimetres: 0.20 m becomes 20.
  bt.m_maxSuspensionTravelCm = s.travel * 100.0f;
  bt.m_frictionSlip = s.frictionSlip;
  bt.m_maxSuspensionForce = s.maxForce;
  return bt;
}

}  // namespace

struct TruckVehicle::Rig {
  Rig(btDiscreteDynamicsWorld& dynamics, btRigidBody& chassis, const VehicleTuning& t)
      : world(dynamics),
        raycaster(dynamics, chassis),
        vehicle(bulletTuning(t.suspension), &chassis, &raycaster) {
    // Bullet's vehicle is z-up unless told; this world is y-up with z forward. With the axle along
    // -x a positive engine force drives forward and a positive steering angle turns to +x (right).
    vehicle.setCoordinateSystem(0, 1, 2);
    // Hung at this height, a tyre just touches the ground at y = 0 once the weight has pressed its
    // spring by the sag: by default 0.4 + 0.35 - 0.123 = 0.627 m.
    const float mountHeight = t.wheelRadius + t.suspension.restLength - t.sag();
    const btRaycastVehicle::btVehicleTuning bt = bulletTuning(t.suspension);
    for (const AxleTuning& axle : t.axles) {
      // Left, then right, axle by axle: beforeStep finds the axle as i / 2 and buildWheel the side
      // from i % 2, so the order must match theirs.
      for (float side : {-1.0f, 1.0f}) {
        // Bullet measures from the body's origin, which is the centre of mass: the default mount
        // at 0.627 m lies 0.123 m below one at 0.75 m.
        const glm::vec3 mount = glm::vec3(side * axle.halfTrack, mountHeight, axle.z) - t.centerOfMass;
        btWheelInfo& wheel = vehicle.addWheel(bullet::toBt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                              t.suspension.restLength, t.wheelRadius, bt, axle.steer > 0.0f);
        wheel.m_rollInfluence = t.suspension.rollInfluence;
      }
    }
    world.addAction(&vehicle);
  }
  // The world holds a bare pointer to the vehicle, so it must let go before the vehicle is
  // destroyed.
  ~Rig() { world.removeAction(&vehicle); }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // The order of these members matters: the vehicle keeps a pointer to the raycaster, which
  // therefore has to be built first and destroyed last.
  btDiscreteDynamicsWorld& world;
  WheelRaycaster raycaster;
  btRaycastVehicle vehicle;
};

TruckVehicle::TruckVehicle() = default;
TruckVehicle::TruckVehicle(VehicleTuning truckTuning) : tuning(std::move(truckTuning)) {}
// Leaves here, not in the base destructor: by then rig_ would be gone and virtual calls would no
// longer reach this class.
TruckVehicle::~TruckVehicle() { leaveWorld(); }

void TruckVehicle::awake() {
  for (int i = 0; i < tuning.wheelCount(); ++i)
    wheels_.emplace_back(buildWheel(engine(), gameObject(), tuning, i));
}

ColliderShape TruckVehicle::shape() const {
  tuning.validate();
  ColliderShape s;
  for (const ChassisBox& box : tuning.chassis)
    s.parts.push_back({ShapePart::Kind::Box, box.size, box.center, nullptr});
  s.centerOfMass = tuning.centerOfMass;
  return s;
}

void TruckVehicle::bodyAdded() {
  // The rig comes before placed, which returns at once without one.
  rig_ = std::make_unique<Rig>(PhysicsBodyAccess::dynamicsWorld(*this), *PhysicsBodyAccess::rigidBody(*this),
                               tuning);
  placed();
}

void TruckVehicle::bodyRemoved() { rig_.reset(); }

void TruckVehicle::beforeStep(double seconds) {
  if (!rig_) return;
  btRigidBody& chassis = *rig_->vehicle.getRigidBody();
  const btVector3 velocity = chassis.getLinearVelocity();
  // Column 2 of the basis is the chassis' forward axis in the world, so the product is signed and
  // leaves out sideways sliding.
  const float forwardSpeed = velocity.dot(chassis.getWorldTransform().getBasis().getColumn(2));
  const DriveControls* source = controls.tryGet();
  // The ramp continues from its own last result, kept apart from the sticks; feeding it the summed
  // command would count the sticks again at each step.
  keys_ = keyRamp.step(source ? source->keys() : DriveCommand{}, keys_, forwardSpeed * kKmh,
                       static_cast<float>(seconds));
  DriveCommand command = source ? source->command() : DriveCommand{};
  // Sticks and keys add up within the limits: throttle 0.7 and 0.5 give 1, steering -0.8 and 0.5
  // give -0.3.
  command.throttle = std::min(command.throttle + keys_.throttle, 1.0f);
  command.brake = std::min(command.brake + keys_.brake, 1.0f);
  command.steer = std::clamp(command.steer + keys_.steer, -1.0f, 1.0f);
  command_ = command;
  const WheelOrders orders =
      driveOrders(tuning, command, forwardSpeed, steerAngle_, static_cast<float>(seconds));
  steerAngle_ = orders.steerAngle;

  int driven = 0;
  for (const AxleTuning& axle : tuning.axles) driven += axle.driven ? 2 : 0;
  const int count = rig_->vehicle.getNumWheels();
  for (int i = 0; i < count; ++i) {
    const AxleTuning& axle = tuning.axles[static_cast<std::size_t>(i / 2)];
    // Divides only for a driven axle, which has itself added 2 to the count, so never by zero. An
    // order of 7000 N on one driven axle gives 3500 N a wheel.
    rig_->vehicle.applyEngineForce(axle.driven ? orders.engineForce / static_cast<float>(driven) : 0.0f, i);
    // Bullet takes the brake as an impulse per step.
    rig_->vehicle.setBrake(orders.brakeForce / static_cast<float>(count) * static_cast<float>(seconds), i);
    rig_->vehicle.setSteeringValue(orders.steerAngle * axle.steer, i);
  }
  const float speed = velocity.length();
  // At a standstill there is no direction to resist, and dividing by the speed would give NaN. The
  // ground contacts used here are those kept from the last step.
  if (speed > 1e-3f)
    chassis.applyCentralForce(-velocity / speed * resistanceForce(tuning, speed, wheelsOnGround() > 0));
}

void TruckVehicle::afterStep() {
  if (!rig_) return;
  updateWheels();
  slide_ = fastestSideSlide(rig_->vehicle);
  // Several steps may pass between two reads, so the hardest knock is kept until takeImpact clears
  // it: 0.4, 2.1 and 0.9 leave 2.1.
  impact_ = std::max(impact_, hardestKnock(*rig_->world.getDispatcher(), *rig_->vehicle.getRigidBody()));
}

void TruckVehicle::placed() {
  if (!rig_) return;
  // A sleeping truck would ignore its throttle; the world wakes a body it puts back.
  rig_->vehicle.getRigidBody()->setActivationState(DISABLE_DEACTIVATION);
  rig_->vehicle.resetSuspension();
  // Bullet's wheels hold their last orders until given new ones, so these are cleared along with
  // the fields below.
  for (int i = 0; i < rig_->vehicle.getNumWheels(); ++i) {
    rig_->vehicle.applyEngineForce(0.0f, i);
    rig_->vehicle.setBrake(0.0f, i);
    rig_->vehicle.setSteeringValue(0.0f, i);
  }
  steerAngle_ = 0.0f;
  slide_ = 0.0f;
  impact_ = 0.0f;
  keys_ = {};
  command_ = {};
  updateWheels();
}

void TruckVehicle::updateWheels() {
  const btRigidBody& chassis = *rig_->vehicle.getRigidBody();
  // Undoes the centre of mass offset to get the object's own frame, in which its wheel children
  // are placed.
  const btTransform truck = chassis.getWorldTransform() *
                            btTransform(btQuaternion::getIdentity(), -bullet::toBt(tuning.centerOfMass));
  const btTransform toTruck = truck.inverse();
  // Wheel objects are made in awake and Bullet's wheels in bodyAdded; if the axles changed in
  // between, only the wheels both have are moved.
  const int count = std::min(rig_->vehicle.getNumWheels(), static_cast<int>(wheels_.size()));
  for (int i = 0; i < count; ++i) {
    GameObject* wheel = wheels_[static_cast<std::size_t>(i)].tryGet();
    if (!wheel) continue;
    // Bullet's wheel transform update also clears the contact the last ray found: keep it.
    btWheelInfo& info = rig_->vehicle.getWheelInfo(i);
    const bool contact = info.m_raycastInfo.m_isInContact;
    // With false Bullet uses the chassis pose of the step, as toTruck does; an interpolated pose
    // would shift the wheels against the body.
    rig_->vehicle.updateWheelTransform(i, false);
    info.m_raycastInfo.m_isInContact = contact;
    const btTransform local = toTruck * info.m_worldTransform;
    wheel->transform().setLocalPosition(bullet::toGlm(local.getOrigin()));
    wheel->transform().setLocalRotation(bullet::toGlm(local.getRotation()));
  }
}

float TruckVehicle::speedKmh() const {
  if (!rig_) return 0.0f;
  const btRigidBody& chassis = *rig_->vehicle.getRigidBody();
  return chassis.getLinearVelocity().dot(chassis.getWorldTransform().getBasis().getColumn(2)) * kKmh;
}

int TruckVehicle::wheelsOnGround() const {
  if (!rig_) return 0;
  int n = 0;
  for (int i = 0; i < rig_->vehicle.getNumWheels(); ++i)
    n += rig_->vehicle.getWheelInfo(i).m_raycastInfo.m_isInContact;
  return n;
}

bool TruckVehicle::reversing() const {
  const DriveControls* source = controls.tryGet();
  return inReverse(speedKmh() / kKmh, source ? source->command() : DriveCommand{});
}

void TruckVehicle::references(ReferenceVisitor& v) const { v.required("controls", controls); }

}  // namespace lh
