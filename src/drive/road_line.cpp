// Nearest points on the centre line, one segment at a time.
#include "drive/road_line.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <stdexcept>

namespace lh {
namespace {

// Turns centre-line points into a chain with running lengths and finds the spot nearest to a point
// within a stretch of it. The constructor fills along_ with 3D segment lengths, climb included, so
// along_[i] belongs to points_[i], and nearest relies on that pairing. Nearness is judged through
// flat, which drops y, so height does not sway the choice.
glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

}  // namespace

RoadLine::RoadLine(std::vector<glm::vec3> points) : points_(std::move(points)) {
  if (points_.size() < 2) throw std::invalid_argument("a road line needs two points or more");
  along_.push_back(0.0f);
  for (std::size_t i = 1; i < points_.size(); ++i)
    along_.push_back(along_.back() + glm::distance(points_[i - 1], points_[i]));
}

RoadSpot RoadLine::nearest(glm::vec3 p, float from, float to) const {
  RoadSpot best;
  float bestOff = INFINITY;
  from = std::clamp(from, 0.0f, length());
  to = std::clamp(to, from, length());
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const float start = along_[i - 1];
    const float end = along_[i];
    // Skipping zero-length segments keeps the divisions by end - start and the normalize below
    // from dividing by zero.
    if (end < from || start > to || end <= start) continue;
    const glm::vec3 a = points_[i - 1];
    const glm::vec3 b = points_[i];
    const glm::vec2 ab = flat(b - a);
    const float share = glm::dot(flat(p - a), ab) / std::max(glm::dot(ab, ab), 1e-9f);
    // For a segment from 10 to 20 m with from = 14 and to = 18, t stays within 0.4 to 0.8.
    const float lo = std::max(0.0f, (from - start) / (end - start));
    const float hi = std::min(1.0f, (to - start) / (end - start));
    const float t = std::clamp(share, lo, hi);
    const glm::vec3 on = a + (b - a) * t;
    const float off = glm::length(flat(p - on));
    if (off < bestOff) {
      bestOff = off;
      best = {on, glm::normalize(b - a), start + (end - start) * t, off};
    }
  }
  return best;
}

}  // namespace lh
