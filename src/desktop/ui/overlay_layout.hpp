// Where the ad overlay's close control and the banners sit, in canvas units, for drawing and for pointers.
#pragma once

#include <glm/vec2.hpp>

#include "platform/ads/uny_ads.hpp"

namespace lh {

struct CanvasRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
};

/// The overlay's skip / close button, top right of a canvas `units` large.
CanvasRect adCloseControl(glm::vec2 units);
/// A 640 × 100 banner at `position` on a canvas `units` large.
CanvasRect bannerRect(UnyBannerPosition position, glm::vec2 units);

}  // namespace lh
