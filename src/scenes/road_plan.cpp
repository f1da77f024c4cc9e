// Road stretches turned into slabs and centre-line points.
#include "scenes/road_plan.hpp"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/engine/transform.hpp"

namespace lh::scene {
namespace {

constexpr float kPointSpacing = 2.0f;
constexpr float kCurveSlab = 4.0f;
// Long boxes throw wheel rays off in single precision: straights are cut into slabs of at most this.
constexpr float kMaxSlab = 20.0f;

}  // namespace

RoadPlan::RoadPlan(glm::vec3 start, float yawDegrees) : position_(start), yaw_(yawDegrees) {
  const float yaw = glm::radians(yawDegrees);
  points_.push_back({start, {std::sin(yaw), 0.0f, std::cos(yaw)}, 0.0f});
}

void RoadPlan::slab(float length, float climbDegrees) {
  const float yaw = glm::radians(yaw_);
  const float climb = glm::radians(climbDegrees);
  const glm::vec3 forward{std::sin(yaw) * std::cos(climb), std::sin(climb), std::cos(yaw) * std::cos(climb)};
  // A positive pitch looks down, so a climb is a negative pitch.
  slabs_.push_back({position_ + forward * (length / 2), Transform::euler(-climbDegrees, yaw_), length});
  const float startDistance = points_.back().distance;
  const int steps = std::max(1, static_cast<int>(std::round(length / kPointSpacing)));
  for (int i = 1; i <= steps; ++i) {
    const float along = length * static_cast<float>(i) / static_cast<float>(steps);
    points_.push_back({position_ + forward * along, forward, startDistance + along});
  }
  position_ += forward * length;
}

RoadPlan& RoadPlan::straight(float length, float climbDegrees) {
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / kMaxSlab)));
  for (int i = 0; i < pieces; ++i) slab(length / static_cast<float>(pieces), climbDegrees);
  return *this;
}

RoadPlan& RoadPlan::curve(float radius, float degrees) {
  const float arc = radius * glm::radians(std::abs(degrees));
  const int pieces = std::max(1, static_cast<int>(std::round(arc / kCurveSlab)));
  const float turn = degrees / static_cast<float>(pieces);
  const float chord = 2.0f * radius * std::sin(glm::radians(std::abs(turn)) / 2);
  for (int i = 0; i < pieces; ++i) {
    // Each chord runs at the heading halfway through its share of the turn.
    yaw_ += turn / 2;
    slab(chord, 0.0f);
    yaw_ += turn / 2;
  }
  return *this;
}

const RoadPoint& RoadPlan::at(float distance) const {
  auto it = std::lower_bound(points_.begin(), points_.end(), distance,
                             [](const RoadPoint& p, float d) { return p.distance < d; });
  return it == points_.end() ? points_.back() : *it;
}

}  // namespace lh::scene
