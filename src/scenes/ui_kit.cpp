// Scene-content builders.
#include "scenes/ui_kit.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine/shape.hpp"
#include "platform/ui/key_shortcut.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/widgets.hpp"

namespace lh::scene {
namespace {

// Makes the interface objects from one base, an object with a RectTransform, to which the builders
// add an image, button, text or slider. Panels can then be stretched or tied to an anchor by fill
// and pin, which need that RectTransform. Sounds and boxes are plain objects without one. Builders
// return references, so calls can be nested or further components added to the result.
GameObject& rect(Engine& e, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
  GameObject& object = e.createObject(std::move(name), parent);
  auto& r = object.addComponent<RectTransform>();
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return object;
}

}  // namespace

GameObject& panel(Engine& e, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                  glm::vec4 color) {
  GameObject& object = rect(e, std::move(name), parent, pos, size);
  object.addComponent<Image>().color = color;
  return object;
}

// Replaces the position and size given at creation. With the anchors on the parent's opposite
// corners, a zero size delta means exactly the parent's size.
GameObject& fill(GameObject& object) {
  auto& r = *object.getComponent<RectTransform>();
  r.anchorMin = {0.0f, 0.0f};
  r.anchorMax = {1.0f, 1.0f};
  r.anchoredPosition = {0.0f, 0.0f};
  r.sizeDelta = {0.0f, 0.0f};
  return object;
}

// Moves the anchors without moving the object at the reference size. From centred anchors to {1,
// 1}, the offset drops by {640, 360}. The parent must be 1280 by 720 for this to hold. The size
// delta is kept, so a panel already passed through fill would end up with no size.
GameObject& pin(GameObject& object, glm::vec2 anchor) {
  constexpr glm::vec2 kReference{1280.0f, 720.0f};
  auto& r = *object.getComponent<RectTransform>();
  // Read before the anchors are overwritten below, since the shift depends on where they were.
  const glm::vec2 middle = (r.anchorMin + r.anchorMax) * 0.5f;
  r.anchoredPosition -= (anchor - middle) * kReference;
  r.anchorMin = anchor;
  r.anchorMax = anchor;
  return object;
}

Button& button(Engine& e, std::string name, GameObject* parent, std::string label, glm::vec2 pos,
               std::vector<std::function<void()>> handlers, glm::vec2 size) {
  GameObject& object = rect(e, std::move(name), parent, pos, size);
  object.addComponent<Image>().color = {0.95f, 0.6f, 0.1f, 1.0f};
  auto& b = object.addComponent<Button>(std::move(label));
  // Listeners are added in the order of the list.
  for (auto& handler : handlers) b.addListener(std::move(handler));
  return b;
}

// Returns the same button, so it can wrap a button call in place.
Button& withKey(Button& b, std::string key) {
  b.gameObject().addComponent<KeyShortcut>(std::move(key));
  return b;
}

Text& text(Engine& e, std::string name, GameObject* parent, std::string content, glm::vec2 pos, int fontSize,
           glm::vec2 size) {
  GameObject& object = rect(e, std::move(name), parent, pos, size);
  auto& t = object.addComponent<Text>(std::move(content));
  t.fontSize = fontSize;
  return t;
}

Slider& bar(Engine& e, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
  GameObject& object = rect(e, std::move(name), parent, pos, size);
  return object.addComponent<Slider>(0.0f, 1.0f, 0.0f);
}

AudioSource& sound(Engine& e, std::string name, GameObject* parent, AudioClipRef clip) {
  auto& source = e.createObject(std::move(name), parent).addComponent<AudioSource>();
  source.clip = std::move(clip);
  return source;
}

// The position is the box's centre, relative to the parent. The colour has no alpha and is made
// opaque.
GameObject& box(Engine& e, std::string name, GameObject* parent, glm::vec3 position, glm::vec3 size,
                glm::vec3 color) {
  GameObject& object = e.createObject(std::move(name), parent);
  object.transform().setLocalPosition(position);
  object.addComponent<Shape>(Shape::Kind::Box, size, glm::vec4(color, 1.0f));
  return object;
}

}  // namespace lh::scene
