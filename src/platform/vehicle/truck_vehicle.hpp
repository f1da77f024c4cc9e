// A raycast truck: a chassis body on wheels that cast rays for the ground, driven by its controls.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/vehicle/drive_controls.hpp"
#include "platform/vehicle/key_ramp.hpp"
#include "platform/vehicle/vehicle_tuning.hpp"

namespace lh {

class GameObject;

/// The truck's object origin sits on the ground under it (see VehicleTuning), so placing the
/// object on a road puts the truck there at its ride height. Moving the object from a script stops
/// the truck there: velocity, pedals and steering back to zero, wheels at rest. The truck never
/// sleeps, and it is itself the collider that trigger callbacks name.
class TruckVehicle : public Collider {
 public:
  TruckVehicle();
  explicit TruckVehicle(VehicleTuning tuning);
  ~TruckVehicle() override;

  /// Read and checked (VehicleTuning::validate) when the truck joins the world, that is when its
  /// object is shown; a bad value is logged and the truck gets no body.
  VehicleTuning tuning;
  /// Where throttle, brake and steering come from; without one the truck stands on its brakes.
  Ref<DriveControls> controls;
  /// How the controls' keys and buttons ramp in and out; sticks and triggers drive as they are.
  KeyRamp keyRamp;

  void references(ReferenceVisitor& v) const override;

  /// Forward speed in km/h, negative when rolling backwards; 0 outside the world.
  float speedKmh() const;
  /// What the truck drove with at its last step: the controls' axes and its ramped keys together.
  const DriveCommand& lastCommand() const { return command_; }
  /// Wheels whose ray finds solid ground now.
  int wheelsOnGround() const;
  /// Rolling backwards, or standing with the brake asking to reverse (see inReverse).
  bool reversing() const;
  /// The fastest sideways slide of a wheel on the ground after the last step, m/s.
  float slideSpeed() const { return slide_; }
  /// The hardest knock against another body (a barrier, traffic) since the last call, as metres per
  /// second of the truck's speed it took; 0 when nothing was hit. For the one reader that reacts to it.
  float takeImpact() { return std::exchange(impact_, 0.0f); }
  /// The wheels' objects, children named "Wheel0", "Wheel1", ..., axle by axle from the front, the
  /// left wheel first. Each carries a cylinder shape to draw; its transform turns with the wheel's
  /// spin and steering and follows the spring after each step.
  const std::vector<Ref<GameObject>>& wheels() const { return wheels_; }

  void awake() override;
  ColliderShape shape() const override;
  float bodyMass() const override { return tuning.mass; }

 protected:
  void bodyAdded() override;
  void beforeStep(double seconds) override;
  void afterStep() override;
  void placed() override;
  void bodyRemoved() override;

 private:
  struct Rig;
  void updateWheels();

  std::unique_ptr<Rig> rig_;
  std::vector<Ref<GameObject>> wheels_;
  float steerAngle_ = 0.0f;  // radians of a fully steered axle now
  float slide_ = 0.0f;
  float impact_ = 0.0f;
  DriveCommand keys_;  // the keys' and buttons' controls as ramped so far
  DriveCommand command_;
};

}  // namespace lh
