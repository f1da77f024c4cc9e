// Tyre and hub shapes of one wheel, or of both wheels of an axle at once.
#include "platform/vehicle/wheel_look.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/shape.hpp"

namespace lh {
namespace {
const glm::vec4 kTyreColour{0.08f, 0.08f, 0.08f, 1.0f};
const glm::vec4 kHubColour{0.72f, 0.72f, 0.70f, 1.0f};

// A tyre `width` wide turning about x, with a hub a little wider so that it shows on both faces.
GameObject& tyre(Engine& e, GameObject& truck, std::string name, float radius, float width, glm::vec3 at) {
  GameObject& wheel = e.createObject(std::move(name), &truck);
  wheel.addComponent<Shape>(Shape::Kind::Cylinder, glm::vec3(width, 2.0f * radius, 2.0f * radius),
                            kTyreColour);
  wheel.transform().setLocalPosition(at);
  e.createObject("Hub", &wheel)
      .addComponent<Shape>(Shape::Kind::Cylinder, glm::vec3(width + 0.03f, radius, radius), kHubColour);
  return wheel;
}

}  // namespace

GameObject& buildWheel(Engine& e, GameObject& truck, const VehicleTuning& tuning, int index) {
  const AxleTuning& axle = tuning.axles.at(static_cast<std::size_t>(index / 2));
  const float r = tuning.wheelRadius;
  return tyre(e, truck, "Wheel" + std::to_string(index), r, tuning.wheelWidth,
              {(index % 2 == 0 ? -1.0f : 1.0f) * axle.halfTrack, r, axle.z});
}

GameObject& buildAxleWheels(Engine& e, GameObject& truck, const VehicleTuning& tuning, int index) {
  const AxleTuning& axle = tuning.axles.at(static_cast<std::size_t>(index));
  const float r = tuning.wheelRadius;
  return tyre(e, truck, "Axle" + std::to_string(index), r, 2.0f * axle.halfTrack + tuning.wheelWidth,
              {0.0f, r, axle.z});
}

}  // namespace lh
