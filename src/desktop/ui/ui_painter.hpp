// Draws the canvases, the banner and the ad overlay over the 3D view with Dear ImGui's draw lists.
#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/ads/overlay_ad_presenter.hpp"
#include "platform/ads/uny_ads.hpp"

namespace lh {

class CanvasLayout;
class Log;
class PointerRouter;
struct WorldLabelItem;

/// Immediate mode: every frame reads the widgets afresh and keeps none of their state.
class UiPainter {
 public:
  /// Needs a current OpenGL 3.3 core context. `fontFile`: a TrueType font; when it is missing the
  /// painter says so in the log and uses Dear ImGui's own small font.
  UiPainter(Log& log, const std::filesystem::path& fontFile);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  /// Starts a frame for a window `windowSize` pixels large drawn into `drawableSize` framebuffer
  /// pixels; `seconds` since the last frame.
  void begin(glm::vec2 windowSize, glm::vec2 drawableSize, float seconds, float canvasScale);
  /// Signs in the world, under the canvases: each on its plate, farthest first.
  void worldLabels(const std::vector<WorldLabelItem>& labels);
  /// The canvases back to front; `mouse` (window pixels) lights up the button under it.
  void canvas(const CanvasLayout& layout, const PointerRouter& pointers, std::optional<glm::vec2> mouse);
  void banner(const CanvasLayout& layout, UnyBannerPosition position);
  /// Covers everything; `mouse` lights up the close control.
  void adOverlay(const CanvasLayout& layout, const AdOverlayView& ad, std::optional<glm::vec2> mouse);
  /// Draws what the frame collected into the current framebuffer.
  void end();

 private:
  struct Fonts;
  void rebuildFonts(float canvasScale);

  Log& log_;
  std::filesystem::path fontFile_;
  std::unique_ptr<Fonts> fonts_;
  float fontScale_ = 0.0f;
};

}  // namespace lh
