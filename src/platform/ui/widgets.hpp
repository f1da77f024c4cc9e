// The UI widgets the scripts touch: text, image, progress bar (slider) and button.
#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"

namespace lh {

class Text : public Component {
 public:
  explicit Text(std::string text = {}) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  int fontSize = 24;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

 private:
  std::string text_;
};

class Image : public Component {
 public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

/// A bar with a value clamped to [minValue, maxValue].
class Slider : public Component {
 public:
  Slider(float minValue = 0.0f, float maxValue = 1.0f, float value = 0.0f);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  void setValue(float v);
  void setRange(float minValue, float maxValue);
  /// Position of the value between min and max, 0 to 1.
  float normalizedValue() const;

 private:
  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_;
};

/// A button runs its handlers in order on a click, and only while it is active in hierarchy.
class Button : public Component {
 public:
  explicit Button(std::string text = {}) : label(std::move(text)) {}
  ~Button() override { setHeld(false); }
  std::string label;
  bool interactable = true;

  void addListener(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  /// Runs every handler; a failing handler is logged and the next one still runs.
  /// Returns false, running nothing, when the button is hidden or not interactable.
  bool click();
  /// Clicks it in the input phase of the next frame, if it still exists and may be clicked then. The
  /// queued input is labelled with the button's path, so a recorder hears of the click.
  void queueClick();

  /// Pressed and not yet released: the front end sets it on pointer down and up, a scenario holds it.
  void setHeld(bool held);
  /// True while held, shown and interactable: hiding a held button lets go of what it drives.
  bool held() const;
  /// Whether the front end or a scenario holds it now, shown or not.
  bool heldDown() const { return held_; }
  /// How many buttons of the engine are held down now: a search for them can be skipped while there
  /// are none, which is nearly always.
  static int heldAnywhere(Engine& engine);

 private:
  std::vector<std::function<void()>> handlers_;
  bool held_ = false;
};

}  // namespace lh
