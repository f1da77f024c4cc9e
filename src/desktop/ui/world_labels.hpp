// Where the world's labels (gate signs) fall in the window this frame: projected through the camera.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace lh {

class Engine;

struct WorldLabelItem {
  std::string text;
  /// Window pixels (origin top-left, y down) of the label's centre, and its letters' height.
  glm::vec2 centre{0.0f};
  float pixels = 0.0f;
  glm::vec4 ink{1.0f};
  glm::vec4 plate{0.0f};
  /// Metres from the camera: farther ones are drawn first.
  float depth = 0.0f;
};

/// Every enabled WorldLabel in front of the camera and within its range, seen through `view` (world
/// to camera) and `projection` (camera to clip space, a perspective) in a window `windowSize` pixels large
/// whose canvas unit is `canvasScale` pixels; farthest first. Letters are at least 15 and at most 56 canvas
/// units high.
std::vector<WorldLabelItem> placeWorldLabels(Engine& engine, const glm::mat4& view,
                                             const glm::mat4& projection, glm::vec2 windowSize,
                                             float canvasScale);

}  // namespace lh
