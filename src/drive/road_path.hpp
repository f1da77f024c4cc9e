// A drive's road as the game logic sees it: the centre line, and where along it a point lies.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace lh {

class RoadPath {
 public:
  /// Where a point lies against the road: the nearest point of the centre line.
  struct Place {
    float distance = 0.0f;  ///< metres along the road from its start
    glm::vec3 point{0.0f};  ///< that point of the centre line
    float offset = 0.0f;    ///< metres from the centre line
  };

  RoadPath() = default;
  /// `centre`: the centre line from the start, points a few metres apart.
  explicit RoadPath(std::vector<glm::vec3> centre);

  bool empty() const { return centre_.empty(); }
  /// Metres from the start to the end of the centre line.
  float length() const { return along_.empty() ? 0.0f : along_.back(); }
  /// The nearest point of the centre line to `p` (between its points, not only at them).
  Place nearest(glm::vec3 p) const;
  /// The centre-line point `distance` metres along (clamped to the ends).
  glm::vec3 pointAt(float distance) const;

 private:
  std::vector<glm::vec3> centre_;
  std::vector<float> along_;  // metres from the start to each point
};

}  // namespace lh
