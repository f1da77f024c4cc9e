// Nearest points on the centre line, segment by segment.
#include "drive/road_path.hpp"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <utility>

namespace lh {

// Converts between a 3D point and metres along a road's centre line. The constructor stores the
// running length at each point, so along_ matches centre_ index for index and never decreases,
// which the binary search in pointAt needs. nearest compares full 3D distances, height included.
RoadPath::RoadPath(std::vector<glm::vec3> centre) : centre_(std::move(centre)) {
  along_.reserve(centre_.size());
  float total = 0.0f;
  for (std::size_t i = 0; i < centre_.size(); ++i) {
    if (i > 0) total += glm::distance(centre_[i - 1], centre_[i]);
    along_.push_back(total);
  }
}

RoadPath::Place RoadPath::nearest(glm::vec3 p) const {
  if (centre_.empty()) return {};
  // With a single point the loop does not run, and this start value is the answer.
  Place best{0.0f, centre_.front(), glm::distance(p, centre_.front())};
  float bestSquared = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < centre_.size(); ++i) {
    const glm::vec3 a = centre_[i];
    const glm::vec3 ab = centre_[i + 1] - a;
    const float span = glm::dot(ab, ab);
    const float t = span > 0.0f ? std::clamp(glm::dot(p - a, ab) / span, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 q = a + ab * t;
    const float squared = glm::dot(p - q, p - q);
    // Squares suffice for comparing; the one root is taken after the loop. On a tie the earlier
    // segment stays.
    if (squared >= bestSquared) continue;
    bestSquared = squared;
    best = {along_[i] + (along_[i + 1] - along_[i]) * t, q, 0.0f};
  }
  best.offset = glm::distance(p, best.point);
  return best;
}

glm::vec3 RoadPath::pointAt(float distance) const {
  if (centre_.empty()) return glm::vec3(0.0f);
  if (distance <= 0.0f) return centre_.front();
  const auto it = std::lower_bound(along_.begin(), along_.end(), distance);
  if (it == along_.end()) return centre_.back();
  // A distance above 0 lies past along_[0], which is 0, so i - 1 is valid. With lengths 0, 10, 30
  // and distance 15, i is 2 and t is 5 / 20 = 0.25.
  const auto i = static_cast<std::size_t>(it - along_.begin());
  const float span = along_[i] - along_[i - 1];
  const float t = span > 0.0f ? (distance - along_[i - 1]) / span : 0.0f;
  return glm::mix(centre_[i - 1], centre_[i], t);
}

}  // namespace lh
