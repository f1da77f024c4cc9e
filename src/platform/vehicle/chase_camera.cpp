// Following the target: its frame from its size, an exponential approach, pulled in before statics.
#include "platform/vehicle/chase_camera.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/references.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/vehicle/truck_vehicle.hpp"

namespace lh {

ChaseCamera::Extent ChaseCamera::extentOf(const VehicleTuning& tuning) {
  Extent e{INFINITY, -INFINITY, 0.0f};
  for (const ChassisBox& box : tuning.chassis) {
    e.rear = std::min(e.rear, box.center.z - box.size.z / 2);
    e.front = std::max(e.front, box.center.z + box.size.z / 2);
    e.top = std::max(e.top, box.center.y + box.size.y / 2);
  }
  return tuning.chassis.empty() ? Extent{} : e;
}

ChaseCamera::Frame ChaseCamera::frameFor(const Extent& e) const {
  const float eyeZ = e.rear - behind;
  // Similar triangles from the ground point ahead: over the front at `top + clearance`.
  const float ahead = std::max(roadAhead, 0.1f);
  const float height = (e.top + clearance) * (e.front + ahead - eyeZ) / ahead;
  return {{0.0f, std::max(height, leastHeight), eyeZ}, {0.0f, e.top, (e.rear + e.front) / 2}};
}

void ChaseCamera::lateUpdate() {
  const GameObject* target = firstActiveInHierarchy(targets);
  if (!target) return;
  const Transform& t = target->transform();
  glm::vec3 level = t.forward();
  level.y = 0.0f;
  // Pointing straight up or down, the truck keeps the heading it had.
  if (glm::length(level) > 1e-3f) heading_ = glm::normalize(level);
  const glm::vec3 right(heading_.z, 0.0f, -heading_.x);
  const TruckVehicle* truck = target->getComponent<TruckVehicle>();
  const Frame frame = frameFor(truck ? extentOf(truck->tuning) : Extent{});
  const auto world = [&](glm::vec3 local) {
    return t.position() + right * local.x + glm::vec3(0, local.y, 0) + heading_ * local.z;
  };
  const glm::vec3 wanted = world(frame.eye);
  const glm::vec3 look = world(frame.look);

  Transform& camera = transform();
  const bool jump = cut_ || target != following_ || glm::length(wanted - camera.position()) > snapDistance;
  following_ = target;
  cut_ = false;
  glm::vec3 place = wanted;
  if (!jump) {
    // Frozen, the camera stands where it is, obstacles and all.
    if (time().deltaTime() <= 0.0f) return;
    const float share = 1.0f - std::exp(-followRate * time().deltaTime());
    place = camera.position() + (wanted - camera.position()) * share;
  }
  if (const PhysicsWorld* physics = engine().services().find<PhysicsWorld>())
    place = look + (place - look) * physics->sweepStatic(look, place, radius);
  camera.setPosition(place);
  camera.lookAt(look);
}

void ChaseCamera::references(ReferenceVisitor& v) const { v.required("targets", targets); }

}  // namespace lh
