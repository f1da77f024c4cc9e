// Small builders for scene content: panels, buttons, texts, bars and boxes, named and placed.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/engine.hpp"

namespace lh {

class AudioSource;
class Button;
class Slider;
class Text;

namespace scene {

/// A UI rectangle at `pos` (pixels from the centre of its parent) of `size` pixels.
GameObject& panel(Engine& e, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                  glm::vec4 color = {0.1f, 0.1f, 0.12f, 0.85f});
/// Stretches `object` over the whole of its parent, whatever the parent's size.
GameObject& fill(GameObject& object);
/// Anchors `object` to the point `anchor` of its parent (0,0 its bottom-left corner, 1,1 its top-right),
/// keeping where it sits in a 1280 × 720 parent: in a parent of another shape it keeps its distance
/// from that edge or corner.
GameObject& pin(GameObject& object, glm::vec2 anchor);
/// A button with a label and handlers run in this order on a click.
Button& button(Engine& e, std::string name, GameObject* parent, std::string label, glm::vec2 pos,
               std::vector<std::function<void()>> handlers, glm::vec2 size = {220, 60});
/// Binds `key` ("Escape", "Return", "Left") to `b`: the front end clicks it when the key goes down.
Button& withKey(Button& b, std::string key);
/// Lines longer than `size` is wide break at spaces; they are centred on it, up and down alike.
Text& text(Engine& e, std::string name, GameObject* parent, std::string content, glm::vec2 pos,
           int fontSize = 28, glm::vec2 size = {400, 40});
Slider& bar(Engine& e, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size);
/// An object with an audio source playing `clip`.
AudioSource& sound(Engine& e, std::string name, GameObject* parent, AudioClipRef clip);
/// A handler that calls `fn` on `target`; a target destroyed since raises a missing reference.
template <class T, class... Args, class... Given>
std::function<void()> call(T& target, void (T::*fn)(Args...), Given... args) {
  return [ref = Ref<T>(target), fn, args...] { (ref.get().*fn)(args...); };
}

/// A world object with a box shape.
GameObject& box(Engine& e, std::string name, GameObject* parent, glm::vec3 position, glm::vec3 size,
                glm::vec3 color);

}  // namespace scene
}  // namespace lh
