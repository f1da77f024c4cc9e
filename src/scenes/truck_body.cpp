// Low-poly trucks from boxes and cylinders: a cab with windows and lights on a frame, and its load.
#include "scenes/truck_body.hpp"

#include <algorithm>
#include <string>

#include "core/truck_tuning.hpp"
#include "core/trucks.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/shape.hpp"
#include "platform/vehicle/wheel_look.hpp"

namespace lh {
namespace {

const glm::vec3 kFrame{0.16f, 0.16f, 0.17f};
const glm::vec3 kGlass{0.14f, 0.2f, 0.28f};
const glm::vec3 kHeadlight{1.0f, 0.95f, 0.75f};
const glm::vec3 kTaillight{0.85f, 0.08f, 0.06f};
const glm::vec3 kWood{0.55f, 0.37f, 0.2f};
const glm::vec3 kGravel{0.52f, 0.48f, 0.42f};
// Room between the cab and a trailer, and between two trailers, metres.
constexpr float kCabGap = 0.6f;
constexpr float kTrailerGap = 0.8f;

struct Builder {
  Engine& e;
  GameObject& truck;
  const TruckModel& m;

  float floor() const { return m.wheelRadius; }
  float cabFront() const { return m.cargo.z / 2 + m.cab.z; }
  glm::vec3 loadColour() const { return m.color * 0.8f; }

  GameObject& part(std::string name, glm::vec3 at, glm::vec3 size, glm::vec3 colour,
                   Shape::Kind kind = Shape::Kind::Box) {
    GameObject& object = e.createObject(std::move(name), &truck);
    object.transform().setLocalPosition(at);
    object.addComponent<Shape>(kind, size, glm::vec4(colour, 1.0f));
    return object;
  }
  // The same part on the left (x < 0) and the right.
  void pair(const std::string& name, glm::vec3 at, glm::vec3 size, glm::vec3 colour) {
    part(name + "Left", {-at.x, at.y, at.z}, size, colour);
    part(name + "Right", at, size, colour);
  }

  void frameAndCab() {
    const glm::vec3 c = m.cab;
    const float rear = -m.cargo.z / 2;
    part("Chassis", {0, floor() - 0.05f, (cabFront() + rear) / 2},
         {m.cargo.x * 0.72f, 0.3f, cabFront() - rear - 0.2f}, kFrame);
    part("Cab", {0, floor() + c.y / 2, m.cargo.z / 2 + c.z / 2}, c, m.color);
    const float glassY = floor() + c.y * 0.7f;
    part("Windscreen", {0, glassY, cabFront() + 0.02f}, {c.x * 0.82f, c.y * 0.34f, 0.06f}, kGlass);
    // One pane through the cab shows as a window on either side.
    part("SideWindows", {0, glassY, cabFront() - c.z * 0.3f}, {c.x + 0.04f, c.y * 0.32f, c.z * 0.42f},
         kGlass);
    const float lampY = floor() + c.y * 0.25f;
    pair("Headlight", {c.x / 2 - c.x * 0.14f, lampY, cabFront() + 0.03f}, {c.x * 0.16f, c.y * 0.1f, 0.06f},
         kHeadlight);
    part("Bumper", {0, floor() + 0.05f, cabFront() + 0.08f}, {c.x + 0.1f, 0.22f, 0.16f}, kFrame);
    pair("Taillight", {m.cargo.x / 2 - 0.22f, floor() + 0.3f, rear - 0.03f}, {0.26f, 0.14f, 0.06f},
         kTaillight);
  }

  // An open body `height` high over the whole load box: its walls as one box, and what lies inside
  // (`inside`) as a thin slab on its top within the rim, so that from above it reads as open.
  void openBody(const std::string& name, float height, glm::vec3 inside) {
    const glm::vec3 l = m.cargo;
    part(name, {0, floor() + height / 2, 0}, {l.x, height, l.z}, loadColour());
    part(name + "Inside", {0, floor() + height + 0.01f, 0}, {l.x - 0.16f, 0.02f, l.z - 0.16f}, inside);
  }

  void tank() {
    const glm::vec3 l = m.cargo;
    part("TankCradle", {0, floor() + 0.1f, 0}, {l.x * 0.8f, 0.2f, l.z}, kFrame);
    const float d = std::min(l.x, l.y - 0.2f);
    part("Tank", {0, floor() + 0.2f + d / 2, 0}, {d, d, l.z * 0.96f}, m.color, Shape::Kind::Cylinder);
  }

  void logs() {
    const glm::vec3 l = m.cargo;
    part("Flatbed", {0, floor() + 0.08f, 0}, {l.x, 0.15f, l.z}, kFrame);
    // A headboard and a tail post hold the load.
    part("Headboard", {0, floor() + l.y / 2, l.z / 2 - 0.05f}, {l.x, l.y, 0.1f}, kFrame);
    part("TailPost", {0, floor() + l.y / 2, -l.z / 2 + 0.05f}, {l.x * 0.9f, l.y, 0.1f}, kFrame);
    // Two logs side by side and one in the groove above them.
    const float d = std::min((l.x - 0.2f) / 2, (l.y - 0.15f) / 1.87f);
    const float base = floor() + 0.15f + d / 2;
    const glm::vec3 at[] = {{-d / 2, base, 0}, {d / 2, base, 0}, {0, base + d * 0.87f, 0}};
    for (int i = 0; i < 3; ++i)
      part("Log" + std::to_string(i), at[i], {d, d, l.z * 0.97f}, kWood, Shape::Kind::Cylinder);
  }

  // A box trailer `length` long whose middle is `z` metres ahead of the origin, riding a little high.
  void trailer(const std::string& name, float z, float length) {
    const glm::vec3 l = m.cargo;
    part(name, {0, floor() + 0.3f + (l.y - 0.3f) / 2, z}, {l.x, l.y - 0.3f, length}, loadColour());
  }

  void load() {
    const glm::vec3 l = m.cargo;
    switch (m.body) {
      case BodyKind::Bed:
        openBody("Bed", std::min(l.y, 0.7f), kFrame);
        break;
      case BodyKind::Box:
        part("Box", {0, floor() + l.y / 2, -0.05f}, {l.x, l.y, l.z - 0.1f}, loadColour());
        break;
      case BodyKind::Tank:
        tank();
        break;
      case BodyKind::Tipper:
        openBody("Tipper", l.y, kGravel);
        break;
      case BodyKind::Logs:
        logs();
        break;
      case BodyKind::Trailer:
        part("FifthWheel", {0, floor() + 0.15f, l.z / 2 - kCabGap - 0.4f}, {l.x * 0.5f, 0.2f, 0.8f}, kFrame);
        trailer("Trailer", -kCabGap / 2, l.z - kCabGap);
        break;
      case BodyKind::RoadTrain: {
        const float length = (l.z - kCabGap - kTrailerGap) / 2;
        trailer("Trailer0", l.z / 2 - kCabGap - length / 2, length);
        trailer("Trailer1", -l.z / 2 + length / 2, length);
        part("Drawbar", {0, floor() + 0.2f, -l.z / 2 + length + kTrailerGap / 2},
             {0.2f, 0.15f, kTrailerGap + 0.4f}, kFrame);
        break;
      }
    }
  }
};

}  // namespace

GameObject& buildTruckBody(Engine& e, const TruckModel& model, std::string name, GameObject& parent) {
  GameObject& truck = e.createObject(std::move(name), &parent);
  truck.setActive(false);
  Builder b{e, truck, model};
  b.frameAndCab();
  b.load();
  return truck;
}

void buildTruckWheels(Engine& e, const TruckModel& model, GameObject& truck) {
  const VehicleTuning tuning = truckTuning(model);
  for (int axle = 0; axle < static_cast<int>(tuning.axles.size()); ++axle)
    buildAxleWheels(e, truck, tuning, axle);
}

}  // namespace lh
