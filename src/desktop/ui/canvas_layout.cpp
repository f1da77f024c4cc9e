// Rectangles from anchors, offsets and sizes, walked down from each canvas in drawing order.
#include "desktop/ui/canvas_layout.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/ui/key_shortcut.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/touch_only.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

// Images this faint are there to group widgets, not to be seen: pointers pass through them.
constexpr float kSeeThrough = 0.02f;

// Siblings back to front: in creation order, except that one shown while the scene runs comes over
// every sibling shown before it, so the panel opened last is on top.
// Most lists are in that order already (nothing in them shown again), and are handed back as they are.
std::vector<GameObject*> drawOrder(std::vector<GameObject*> siblings) {
  const auto shownEarlier = [](const GameObject* a, const GameObject* b) {
    return a->shownOrder() < b->shownOrder();
  };
  if (!std::is_sorted(siblings.begin(), siblings.end(), shownEarlier))
    std::stable_sort(siblings.begin(), siblings.end(), shownEarlier);
  return siblings;
}

struct Walk {
  std::vector<CanvasItem>& items;
  bool touchControls = true;

  bool onScreen(const GameObject& object) const {
    return object.activeSelf() && (touchControls || !object.getComponent<TouchOnly>());
  }

  void visit(GameObject& object, glm::vec2 min, glm::vec2 max) {
    CanvasItem item{&object, min, max};
    const auto* rect = object.getComponent<RectTransform>();
    item.rotation = rect ? rect->zRotation() : 0.0f;
    item.image = object.getComponent<Image>();
    item.text = object.getComponent<Text>();
    item.slider = object.getComponent<Slider>();
    item.button = object.getComponent<Button>();
    items.push_back(item);
    for (GameObject* child : drawOrder(object.children())) {
      if (onScreen(*child) && child->getComponent<RectTransform>()) place(*child, min, max);
    }
  }

  // `object` (with a RectTransform) inside a parent rectangle from `min` to `max`.
  void place(GameObject& object, glm::vec2 min, glm::vec2 max) {
    const auto& rect = *object.getComponent<RectTransform>();
    const glm::vec2 span = max - min;
    const glm::vec2 anchorMin = min + span * rect.anchorMin;
    const glm::vec2 anchorMax = min + span * rect.anchorMax;
    // The pivot is the rectangle's centre: offset from the anchors' middle, grown by sizeDelta.
    const glm::vec2 centre = (anchorMin + anchorMax) * 0.5f + rect.anchoredPosition;
    const glm::vec2 half = (anchorMax - anchorMin + rect.sizeDelta) * 0.5f;
    visit(object, centre - half, centre + half);
  }

  // A panel that hangs under an object without a RectTransform (a dialog kept by a manager object)
  // is a canvas of its own, placed in the whole window. Other UI there (a label on a truck in the
  // world) is not on the screen's canvas.
  void canvasesUnder(GameObject& object, glm::vec2 units) {
    for (GameObject* child : drawOrder(object.children())) {
      if (!onScreen(*child)) continue;
      if (!child->getComponent<RectTransform>())
        canvasesUnder(*child, units);
      else if (child->getComponent<Image>())
        place(*child, glm::vec2(0.0f), units);
    }
  }
};

bool inside(const CanvasItem& item, glm::vec2 p) {
  glm::vec2 q = p;
  if (std::abs(item.rotation) > 0.01f && std::abs(item.rotation - 360.0f) > 0.01f) {
    const glm::vec2 c = (item.min + item.max) * 0.5f;
    const float a = glm::radians(-item.rotation);
    const glm::vec2 d = p - c;
    q = c + glm::vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
  }
  return q.x >= item.min.x && q.x <= item.max.x && q.y >= item.min.y && q.y <= item.max.y;
}

bool takesPointers(const CanvasItem& item) {
  if (item.button) return true;
  return item.image && item.image->color.a > kSeeThrough;
}

}  // namespace

CanvasLayout CanvasLayout::of(Engine& engine, glm::vec2 windowSize, bool touchControls) {
  CanvasLayout layout;
  layout.windowSize_ = glm::max(windowSize, glm::vec2(1.0f));
  layout.scale_ = std::min(layout.windowSize_.x / kReference.x, layout.windowSize_.y / kReference.y);
  const glm::vec2 units = layout.units();
  Walk walk{layout.items_, touchControls};
  const std::vector<GameObject*> roots = drawOrder(engine.rootObjects());
  for (GameObject* root : roots)
    if (walk.onScreen(*root) && root->getComponent<RectTransform>())
      walk.visit(*root, glm::vec2(0.0f), units);
  // Dialogs that managers keep are shown over the scenes' canvases.
  for (GameObject* root : roots)
    if (walk.onScreen(*root) && !root->getComponent<RectTransform>()) walk.canvasesUnder(*root, units);
  return layout;
}

glm::vec2 CanvasLayout::toWindow(glm::vec2 canvas) const {
  return {canvas.x * scale_, windowSize_.y - canvas.y * scale_};
}

glm::vec2 CanvasLayout::toCanvas(glm::vec2 window) const {
  return {window.x / scale_, (windowSize_.y - window.y) / scale_};
}

Button* CanvasLayout::buttonAt(glm::vec2 window) const {
  const glm::vec2 p = toCanvas(window);
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!takesPointers(*it) || !inside(*it, p)) continue;
    return it->button && it->button->interactable ? it->button : nullptr;
  }
  return nullptr;
}

Button* CanvasLayout::buttonForKey(std::string_view key) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->button || !it->button->interactable) continue;
    const auto* shortcut = it->object->getComponent<KeyShortcut>();
    if (shortcut && shortcut->key == key) return it->button;
  }
  return nullptr;
}

}  // namespace lh
