// Showroom framing: the bounds of the truck's shapes, and the distance that keeps them in view.
#include "garage/showroom_framing.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "garage/rg_rotate_around.hpp"
#include "platform/engine/references.hpp"
#include "platform/engine/shape.hpp"
#include "platform/engine/time.hpp"

namespace lh {
namespace {

// Share of the way to the wanted framing covered per second while easing.
constexpr float kEaseRate = 5.0f;

struct Box {
  glm::vec3 min{1e9f};
  glm::vec3 max{-1e9f};
  // Shapes of the showroom trucks are not turned against the truck: their sizes are boxes in its frame.
  void add(const GameObject& object) {
    if (const auto* shape = object.getComponent<Shape>()) {
      const glm::vec3 at = object.transform().position();
      min = glm::min(min, at - shape->size * 0.5f);
      max = glm::max(max, at + shape->size * 0.5f);
    }
    for (const GameObject* child : object.children()) add(*child);
  }
};

}  // namespace

void ShowroomFraming::references(ReferenceVisitor& v) const {
  v.required("trucks", trucks);
  v.required("orbit", orbit);
  v.required("focus", focus);
}

float ShowroomFraming::distanceFor(float radius) const {
  return std::max(nearest, radius / std::sin(glm::radians(fitAngle)));
}

bool ShowroomFraming::measure(glm::vec3& centre, float& radius) const {
  for (const auto& truck : trucks) {
    if (!truckShown(truck)) continue;
    Box box;
    box.add(*truck);
    if (box.min.x > box.max.x) return false;
    centre = (box.min + box.max) * 0.5f;
    radius = glm::length(box.max - box.min) * 0.5f;
    return true;
  }
  return false;
}

void ShowroomFraming::follow() {
  glm::vec3 centre;
  float radius = 0.0f;
  if (!measure(centre, radius)) {
    framing_ = false;
    return;
  }
  const float wanted = distanceFor(radius);
  // The first truck seen is framed at once; a change from one truck to the next is eased.
  const float share = framing_ ? std::min(1.0f, kEaseRate * time().deltaTime()) : 1.0f;
  framing_ = true;
  const glm::vec3 from = focus->transform().position();
  focus->transform().setPosition(from + (centre - from) * share);
  orbit->distance += (wanted - orbit->distance) * share;
}

void ShowroomFraming::onEnable() {
  framing_ = false;
  follow();
}

void ShowroomFraming::update() { follow(); }

}  // namespace lh
