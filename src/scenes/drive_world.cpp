// Drive world builders: static boxes for the road on a ground plane, triggers for the zones, and
// the trucks on their raycast vehicles.
#include "scenes/drive_world.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/truck_tuning.hpp"
#include "core/trucks.hpp"
#include "drive/delivery_point.hpp"
#include "drive/player_manager.hpp"
#include "drive/truck_recovery.hpp"
#include "platform/engine/shape.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/truck_vehicle.hpp"
#include "platform/view/camera.hpp"
#include "scenes/scenery.hpp"
#include "scenes/truck_body.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {
namespace {

constexpr float kRoadWidth = 11.0f;
constexpr float kRoadThickness = 0.3f;
constexpr glm::vec3 kAsphalt{0.22f, 0.22f, 0.24f};
constexpr glm::vec3 kEarth{0.42f, 0.33f, 0.22f};
constexpr glm::vec3 kBarrier{0.85f, 0.85f, 0.8f};

// A box's twelve triangles, in world coordinates, added to the road's collision mesh.
void addBox(TriangleMesh& mesh, glm::vec3 centre, const glm::quat& rotation, glm::vec3 size) {
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
    mesh.vertices.push_back(centre + rotation * (sign * size));
  }
  // Two triangles for each face: -x, +x, -y, +y, -z, +z.
  static constexpr std::uint32_t kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                                 {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : kFaces)
    mesh.indices.insert(mesh.indices.end(),
                        {first + f[0], first + f[1], first + f[2], first + f[0], first + f[2], first + f[3]});
}

// The slab's top is the road's centre line. A raised slab reaches down to the ground, so a truck that
// leaves the road on the hill lands on the embankment, not in it. Everything solid goes into one
// collision mesh: one static body for the whole road.
void buildSlab(Engine& e, GameObject& road, TriangleMesh& mesh, const scene::RoadSlab& slab, int index) {
  GameObject& object = e.createObject("Slab" + std::to_string(index), &road);
  object.transform().setPosition(slab.centre);
  object.transform().setRotation(slab.rotation);
  const float raised = std::max(0.0f, slab.centre.y);
  const float length = slab.length + 0.4f;  // overlap the next slab: no seam for a wheel ray to find
  const auto solid = [&](glm::vec3 local, glm::vec3 size) {
    addBox(mesh, slab.centre + slab.rotation * local, slab.rotation, size);
  };
  solid({0, -(kRoadThickness + raised) / 2, 0}, {kRoadWidth, kRoadThickness + raised, length});
  scene::box(e, "Asphalt", &object, {0, -kRoadThickness / 2, 0}, {kRoadWidth, kRoadThickness, length},
             kAsphalt);
  scene::box(e, "Line", &object, {0, 0.01f, 0}, {0.25f, 0.02f, slab.length * 0.5f}, {0.95f, 0.9f, 0.6f});
  if (raised > 0.2f)
    scene::box(e, "Embankment", &object, {0, -kRoadThickness - raised / 2, 0},
               {kRoadWidth + 4.0f, raised, length}, kEarth);
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec3 at{side * (kRoadWidth / 2 + 0.2f), 0.45f, 0};
    const glm::vec3 size{0.3f, 0.9f, slab.length};
    scene::box(e, side < 0 ? "BarrierLeft" : "BarrierRight", &object, at, size, kBarrier);
    solid(at, size);
  }
}

// A barrier across the road just past its end `end`, whose heading `outward` points off the road: no
// truck leaves the road at either end.
void buildEndBarrier(Engine& e, GameObject& road, TriangleMesh& mesh, std::string name, glm::vec3 end,
                     glm::vec3 outward) {
  const glm::vec3 size{kRoadWidth + 0.6f, 0.9f, 0.3f};
  const glm::vec3 centre = end + outward * (size.z / 2) + glm::vec3(0, size.y / 2, 0);
  const glm::quat rotation = Transform::euler(0, glm::degrees(std::atan2(outward.x, outward.z)));
  GameObject& barrier = scene::box(e, std::move(name), &road, centre, size, kBarrier);
  barrier.transform().setRotation(rotation);
  addBox(mesh, centre, rotation, size);
}

// A zone `length` metres long centred `at` metres along the road. It lies along the chord between its
// ends, so one that reaches into a bend stays on the road.
GameObject& buildZone(Engine& e, GameObject& parent, std::string name, std::string tag,
                      const scene::RoadPlan& road, float at, glm::vec3 color, float length) {
  GameObject& zone = e.createObject(std::move(name), &parent);
  zone.setTag(std::move(tag));
  const glm::vec3 back = road.at(at - length / 2).position;
  const glm::vec3 front = road.at(at + length / 2).position;
  const glm::vec3 along = front - back;
  zone.transform().setPosition((back + front) / 2.0f);
  zone.transform().setRotation(Transform::euler(0, glm::degrees(std::atan2(along.x, along.z))));
  auto& trigger = zone.addComponent<BoxCollider>();
  trigger.isTrigger = true;
  // Tall enough to reach the chassis of the biggest truck.
  trigger.size = {kRoadWidth, 5.0f, length};
  trigger.center = {0, 2.5f, 0};
  scene::box(e, "Pad", &zone, {0, 0.03f, 0}, {kRoadWidth - 0.6f, 0.04f, length}, color);
  for (const float side : {-1.0f, 1.0f}) {
    scene::box(e, side < 0 ? "PostRight" : "PostLeft", &zone, {side * (kRoadWidth / 2 + 1.0f), 2.5f, 0},
               {0.3f, 5.0f, 0.3f}, color * 0.7f);
  }
  // Solid, high over the tallest truck: the chase camera pulls in before it rather than through it.
  scene::box(e, "Sign", &zone, {0, 5.2f, 0}, {kRoadWidth + 2.6f, 0.8f, 0.2f}, color)
      .addComponent<BoxCollider>()
      .size = {kRoadWidth + 2.6f, 0.8f, 0.2f};
  return zone;
}

// Trees and houses scattered clear of the road, the same ones every load.
void buildDriveScenery(Engine& e, const scene::RoadPlan& road, unsigned seed) {
  GameObject& scenery = e.createObject("Scenery");
  unsigned state = seed * 2654435761u + 1u;
  auto random = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  const auto clearOfRoad = [&road](glm::vec3 p, float margin) {
    return std::none_of(road.points().begin(), road.points().end(), [&](const scene::RoadPoint& q) {
      const glm::vec2 d{p.x - q.position.x, p.z - q.position.z};
      return glm::dot(d, d) < margin * margin;
    });
  };
  const glm::vec3 middle = road.at(road.length() / 2).position;
  int trees = 0;
  for (int tries = 0; tries < 400 && trees < 90; ++tries) {
    const glm::vec3 p{middle.x + (random() - 0.5f) * 360.0f, 0, middle.z + (random() - 0.5f) * 360.0f};
    if (!clearOfRoad(p, 14.0f)) continue;
    GameObject& tree = e.createObject("Tree" + std::to_string(trees++), &scenery);
    tree.transform().setPosition(p);
    const float height = 3.0f + random() * 4.0f;
    GameObject& trunk =
        scene::box(e, "Trunk", &tree, {0, height / 4, 0}, {0.5f, height / 2, 0.5f}, {0.4f, 0.28f, 0.16f});
    trunk.getComponent<Shape>()->kind = Shape::Kind::Cylinder;
    GameObject& crown = scene::box(e, "Crown", &tree, {0, height * 0.7f, 0}, glm::vec3(height * 0.6f),
                                   {0.15f + random() * 0.1f, 0.42f + random() * 0.15f, 0.15f});
    crown.getComponent<Shape>()->kind = Shape::Kind::Sphere;
  }
  int houses = 0;
  for (int tries = 0; tries < 200 && houses < 10; ++tries) {
    const glm::vec3 p{middle.x + (random() - 0.5f) * 300.0f, 0, middle.z + (random() - 0.5f) * 300.0f};
    if (!clearOfRoad(p, 22.0f)) continue;
    GameObject& house = e.createObject("House" + std::to_string(houses++), &scenery);
    house.transform().setPosition(p);
    house.transform().setEulerAngles({0, random() * 90.0f, 0});
    const glm::vec3 size{6 + random() * 6, 3.5f + random() * 3, 6 + random() * 6};
    scene::box(e, "Walls", &house, {0, size.y / 2, 0}, size, {0.85f, 0.8f, 0.7f});
    scene::box(e, "Roof", &house, {0, size.y + 0.6f, 0}, {size.x + 0.6f, 1.2f, size.z + 0.6f},
               {0.6f, 0.2f, 0.15f});
  }
}

// Cars circling a lane of their own beside the drive.
void buildTraffic(Engine& e, const scene::RoadPlan& road) {
  GameObject& traffic = e.createObject("Traffic");
  const scene::RoadPoint& a = road.at(0);
  const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), a.forward));
  const glm::vec3 origin = a.position + side * 40.0f - a.forward * 30.0f;
  const std::vector<glm::vec3> loop{origin, origin + a.forward * 160.0f,
                                    origin + a.forward * 160.0f + side * 30.0f, origin + side * 30.0f};
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const glm::vec3 next = loop[(i + 1) % loop.size()];
    GameObject& lane =
        scene::box(e, "Lane" + std::to_string(i), &traffic, (loop[i] + next) / 2.0f + glm::vec3(0, 0.02f, 0),
                   {6.0f, 0.04f, glm::length(next - loop[i]) + 6.0f}, kAsphalt * 1.2f);
    lane.transform().lookAt((loop[i] + next) / 2.0f + (next - loop[i]) + glm::vec3(0, 0.02f, 0));
  }
  buildTrafficLoop(e, traffic, {.corners = loop, .models = {2, 7, 12}, .speed = 45.0f, .speedStep = 10.0f});
}

}  // namespace

DriveWorld buildDriveWorld(Engine& e, const DriveCourse& course) {
  const scene::RoadPlan road = course.road();
  DriveWorld world;

  GameObject& ground = e.createObject("Ground");
  ground.addComponent<PlaneCollider>();
  const glm::vec3 middle = road.at(road.length() / 2).position;
  // A hair below the road's top, so the asphalt and the grass never fight over the same depth.
  scene::box(e, "Grass", &ground, {middle.x, -0.52f, middle.z}, {900, 1, 900}, course.groundColor);

  GameObject& roadObject = e.createObject("Road");
  auto& roadCollider = roadObject.addComponent<MeshCollider>();
  for (std::size_t i = 0; i < road.slabs().size(); ++i)
    buildSlab(e, roadObject, roadCollider.mesh, road.slabs()[i], static_cast<int>(i));
  const std::vector<scene::RoadPoint>& line = road.points();
  const glm::vec3 level{1, 0, 1};
  buildEndBarrier(e, roadObject, roadCollider.mesh, "BarrierStart", line.front().position,
                  -glm::normalize(line.front().forward * level));
  buildEndBarrier(e, roadObject, roadCollider.mesh, "BarrierEnd", line.back().position,
                  glm::normalize(line.back().forward * level));
  GameObject& path = e.createObject("Path", &roadObject);
  for (float d = 0; d <= road.length(); d += 10.0f) {
    GameObject& p = e.createObject("P" + std::to_string(static_cast<int>(d / 10)), &path);
    p.transform().setPosition(road.at(d).position);
  }

  GameObject& zones = e.createObject("Zones");
  buildZone(e, zones, "FuelZone", std::string(PlayerManager::kFuelTag), road, course.fuelZoneAt,
            {0.95f, 0.78f, 0.1f}, course.fuelZoneLength);
  buildZone(e, zones, "WrongFuelZone", "fuel", road, course.wrongFuelZoneAt, {0.9f, 0.45f, 0.1f}, 10.0f);
  GameObject& delivery = buildZone(e, zones, "DeliveryPoint", "Delivery", road, road.length() - 12.0f,
                                   {0.2f, 0.75f, 0.35f}, 12.0f);
  delivery.addComponent<DeliveryPoint>();
  world.deliveryPoint = &delivery;

  GameObject& start = e.createObject("LevelPosition");
  const scene::RoadPoint& first = road.at(6.0f);
  start.transform().setPosition(first.position);
  start.transform().setRotation(
      Transform::euler(0, glm::degrees(std::atan2(first.forward.x, first.forward.z))));
  world.levelPosition = &start;

  GameObject& recovery = e.createObject("Recovery");
  auto& recover = recovery.addComponent<TruckRecovery>();
  std::vector<glm::vec3> centre;
  for (const scene::RoadPoint& p : line) centre.push_back(p.position);
  recover.road = RoadLine(std::move(centre));
  recover.startAlong = first.distance;
  world.recovery = &recover;

  GameObject& trucks = e.createObject("Trucks");
  for (int slot = 0; slot < kTruckCount; ++slot) {
    const TruckModel& model = truckCatalog()[static_cast<std::size_t>(slot)];
    GameObject& truck = buildTruckBody(e, model, "Truck" + std::to_string(slot), trucks);
    truck.setTag(std::string(DeliveryPoint::kPlayerTag));
    truck.transform().setPosition(first.position);
    truck.addComponent<TruckVehicle>(truckTuning(model));
    truck.addComponent<PlayerManager>();
    world.trucks.emplace_back(truck);
  }
  recover.trucks = world.trucks;

  GameObject& camera = e.createObject("Camera");
  camera.transform().setPosition(first.position + glm::vec3(0, 5, -12));
  auto& chase = camera.addComponent<ChaseCamera>();
  chase.targets = world.trucks;
  recover.camera = chase;
  camera.addComponent<Camera>();

  buildDriveScenery(e, road, course.scenerySeed);
  buildTraffic(e, road);
  return world;
}

}  // namespace lh
