// Draws a SceneView with OpenGL: the sky, then every shape lit by the sun, shadowed at high quality.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/render/scene_view.hpp"

namespace lh {

/// High: a 1024² shadow map with soft edges. Medium: no shadows. Low: no shadows, and the scene drawn
/// at half the window's resolution and scaled up smoothly (the canvas stays sharp): a quarter of the
/// pixels, for a software renderer on a machine with few cores. Lowest: as low, scaled up pixel by
/// pixel (blocky edges); a software renderer's smooth scale-up of the whole window costs about a fifth
/// of a two-core machine's frame.
enum class RenderQuality { Lowest, Low, Medium, High };
/// "lowest", "low", "medium", "high".
std::string_view renderQualityName(RenderQuality quality);
/// The quality of one of those names; none for another text.
std::optional<RenderQuality> renderQualityNamed(std::string_view name);

class SceneRenderer {
 public:
  /// Needs a current OpenGL 3.3 core context. Throws RenderError when a shader does not build.
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void setQuality(RenderQuality quality) { quality_ = quality; }
  RenderQuality quality() const { return quality_; }

  /// Draws into the current framebuffer, `size` pixels, after clearing it.
  void draw(const SceneView& view, glm::ivec2 size);

  /// "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe (LLVM 15.0.6, 256 bits)".
  static std::string contextDescription();
  /// The largest picture the current context can draw: its viewport, texture and renderbuffer
  /// limits, whichever is smaller on each axis (the window's own buffers and the half-size target
  /// of low quality are held to it).
  static glm::ivec2 largestDrawable();

 private:
  struct Gpu;
  void drawShadowMap(const SceneView& view, const glm::mat4& lightViewProjection);
  void drawScene(const SceneView& view, glm::ivec2 size, bool shadows);
  glm::mat4 lightViewProjection(const SceneView& view) const;

  std::unique_ptr<Gpu> gpu_;
  RenderQuality quality_ = RenderQuality::High;
};

}  // namespace lh
