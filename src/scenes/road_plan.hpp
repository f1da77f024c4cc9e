// A drive's road as a chain of straight and curved stretches: the slabs to build and the centre line
// that barriers, fuel zones, traffic and the delivery point are placed along.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace lh::scene {

/// One flat slab of road: its centre, its rotation and its length along its forward axis.
struct RoadSlab {
  glm::vec3 centre{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float length = 0.0f;
};

/// A point of the centre line with the heading there.
struct RoadPoint {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float distance = 0.0f;  ///< metres along the road from the start
};

class RoadPlan {
 public:
  /// Starts at `start`, heading `yawDegrees` (0 is +z, positive turns towards +x, as Transform does).
  RoadPlan(glm::vec3 start, float yawDegrees);

  /// A straight stretch of `length` metres climbing at `climbDegrees` (negative goes downhill), in
  /// slabs of at most 20 m.
  RoadPlan& straight(float length, float climbDegrees = 0.0f);
  /// A level curve of `radius` metres turning by `degrees` (positive to the left, towards +x at
  /// heading 0), built from slabs of about 4 m.
  RoadPlan& curve(float radius, float degrees);

  const std::vector<RoadSlab>& slabs() const { return slabs_; }
  /// The centre line, a point about every 2 m, first point the start.
  const std::vector<RoadPoint>& points() const { return points_; }
  float length() const { return points_.back().distance; }
  /// The centre-line point nearest to `distance` metres along the road (clamped to the ends).
  const RoadPoint& at(float distance) const;

 private:
  void slab(float length, float climbDegrees);

  glm::vec3 position_;
  float yaw_;  // degrees
  std::vector<RoadSlab> slabs_;
  std::vector<RoadPoint> points_;
};

}  // namespace lh::scene
