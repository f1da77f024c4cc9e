// Tyre and hub shapes of one wheel.
#include "platform/vehicle/wheel_look.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/shape.hpp"

namespace lh {
namespace {
const glm::vec4 kTyreColour{0.08f, 0.08f, 0.08f, 1.0f};
const glm::vec4 kHubColour{0.72f, 0.72f, 0.70f, 1.0f};
}  // namespace

GameObject& buildWheel(Engine& e, GameObject& truck, const VehicleTuning& tuning, int index) {
  const float r = tuning.wheelRadius;
  const float width = tuning.wheelWidth;
  GameObject& wheel = e.createObject("Wheel" + std::to_string(index), &truck);
  wheel.addComponent<Shape>(Shape::Kind::Cylinder, glm::vec3(width, 2.0f * r, 2.0f * r), kTyreColour);
  const AxleTuning& axle = tuning.axles.at(static_cast<std::size_t>(index / 2));
  wheel.transform().setLocalPosition({(index % 2 == 0 ? -1.0f : 1.0f) * axle.halfTrack, r, axle.z});
  // A little wider than the tyre, so that it shows on the outer and the inner face alike.
  e.createObject("Hub", &wheel)
      .addComponent<Shape>(Shape::Kind::Cylinder, glm::vec3(width * 1.06f, r, r), kHubColour);
  return wheel;
}

}  // namespace lh
