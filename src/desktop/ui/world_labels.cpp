// World labels: the registry's labels projected to the window, sized by their distance.
#include "desktop/ui/world_labels.hpp"

#include <algorithm>
#include <cmath>
#include <glm/vec4.hpp>

#include "platform/engine/engine.hpp"
#include "platform/view/world_label.hpp"

namespace lh {
namespace {

// Canvas units: smaller would not read; larger would shout over the HUD.
constexpr float kSmallest = 15.0f;
constexpr float kLargest = 56.0f;

}  // namespace

std::vector<WorldLabelItem> placeWorldLabels(Engine& engine, const glm::mat4& view,
                                             const glm::mat4& projection, glm::vec2 windowSize,
                                             float canvasScale) {
  const glm::mat4 viewProjection = projection * view;
  std::vector<WorldLabelItem> items;
  for (const WorldLabel* label : WorldLabelRegistry::of(engine).labels()) {
    if (label->text.empty()) continue;
    const glm::vec4 clip = viewProjection * glm::vec4(label->transform().position(), 1.0f);
    // In a perspective projection w is the distance ahead of the camera.
    if (clip.w <= 0.5f || clip.w > label->range) continue;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    if (std::abs(ndc.x) > 1.2f || std::abs(ndc.y) > 1.2f) continue;
    WorldLabelItem item;
    item.text = label->text;
    item.centre = {(ndc.x * 0.5f + 0.5f) * windowSize.x, (0.5f - ndc.y * 0.5f) * windowSize.y};
    // The projection's y scale turns metres at distance w into half window heights.
    const float pixels = label->height * projection[1][1] / clip.w * windowSize.y * 0.5f;
    item.pixels = std::clamp(pixels, kSmallest * canvasScale, kLargest * canvasScale);
    item.ink = label->ink;
    item.plate = label->plate;
    item.depth = clip.w;
    items.push_back(std::move(item));
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const WorldLabelItem& a, const WorldLabelItem& b) { return a.depth > b.depth; });
  return items;
}

}  // namespace lh
