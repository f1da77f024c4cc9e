// Fixed places of the overlay's controls.
#include "desktop/ui/overlay_layout.hpp"

namespace lh {

// Places overlay controls in canvas units with y up, working from the canvas size alone, so they
// follow the window's edges. At 1280 by 720 the close control spans (1052, 628) to (1252, 692).
CanvasRect adCloseControl(glm::vec2 units) {
  const glm::vec2 size{200.0f, 64.0f};
  const glm::vec2 max = units - glm::vec2(28.0f);
  return {max - size, max};
}

// Each axis starts centred and is moved by its own switch: TopRight at 1280 by 720 gives centre
// (960, 670).
CanvasRect bannerRect(UnyBannerPosition position, glm::vec2 units) {
  const glm::vec2 size{640.0f, 100.0f};
  glm::vec2 centre = units * 0.5f;
  switch (position) {
    case UnyBannerPosition::TopLeft:
    case UnyBannerPosition::BottomLeft:
      centre.x = size.x * 0.5f;
      break;
    case UnyBannerPosition::TopRight:
    case UnyBannerPosition::BottomRight:
      centre.x = units.x - size.x * 0.5f;
      break;
    // The centre columns keep the middle x.
    default:
      break;
  }
  switch (position) {
    case UnyBannerPosition::TopLeft:
    case UnyBannerPosition::TopCenter:
    case UnyBannerPosition::TopRight:
      centre.y = units.y - size.y * 0.5f;
      break;
    case UnyBannerPosition::BottomLeft:
    case UnyBannerPosition::BottomCenter:
    case UnyBannerPosition::BottomRight:
      centre.y = size.y * 0.5f;
      break;
    case UnyBannerPosition::Center:
      break;
  }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

}  // namespace lh
