// A drive's road as its centre line: where a point is along it and how far off it.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace lh {

/// Where a point stands against the road: its nearest centre-line point.
struct RoadSpot {
  glm::vec3 position{0.0f};             ///< on the centre line
  glm::vec3 forward{0.0f, 0.0f, 1.0f};  ///< the road's heading there, climb included; unit length
  float along = 0.0f;                   ///< metres from the road's start
  float off = 0.0f;                     ///< metres from the centre line, seen from above
};

/// A chain of centre-line points, the first the road's start. Distances are measured seen from
/// above, so a truck that fell off the embankment is as far off the road as it is to the side.
class RoadLine {
 public:
  RoadLine() = default;
  /// Needs two points or more; throws std::invalid_argument otherwise.
  explicit RoadLine(std::vector<glm::vec3> points);

  bool empty() const { return points_.empty(); }
  float length() const { return along_.empty() ? 0.0f : along_.back(); }
  /// The centre-line point nearest to `p` among those from `from` to `to` metres along the road.
  RoadSpot nearest(glm::vec3 p, float from = 0.0f, float to = 1e9f) const;

 private:
  std::vector<glm::vec3> points_;
  std::vector<float> along_;  // metres from the start to each point
};

}  // namespace lh
