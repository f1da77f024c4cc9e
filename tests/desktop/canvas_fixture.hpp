// A small canvas for the desktop tests: a dialog with buttons over a see-through full-screen panel.
#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/key_shortcut.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/widgets.hpp"

namespace lh::test {

struct CanvasFixture {
  Engine engine;
  GameObject* canvas = nullptr;
  GameObject* dialog = nullptr;
  Button* under = nullptr;  // a button the dialog covers
  Button* ok = nullptr;     // on the dialog, bound to Return
  Button* back = nullptr;   // bound to Escape, beside the dialog
  int okClicks = 0;
  int underClicks = 0;
  int backClicks = 0;

  // A widget at `pos` (canvas units from the parent's centre) of `size`.
  GameObject& rect(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject& o = engine.createObject(name, parent);
    auto& r = o.addComponent<RectTransform>();
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
  }

  Button& button(const std::string& name, GameObject* parent, glm::vec2 pos, int& clicks) {
    GameObject& o = rect(name, parent, pos, {200, 60});
    o.addComponent<Image>();
    auto& b = o.addComponent<Button>(name);
    b.addListener([&clicks] { ++clicks; });
    return b;
  }

  CanvasFixture() {
    engine.build([&] {
      canvas = &rect("Canvas", nullptr, {0, 0}, {1280, 720});
      canvas->addComponent<Image>().color = {0, 0, 0, 0};
      under = &button("Under", canvas, {0, 0}, underClicks);
      dialog = &rect("Dialog", canvas, {0, 0}, {600, 400});
      dialog->addComponent<Image>().color = {0.1f, 0.1f, 0.1f, 0.9f};
      ok = &button("Ok", dialog, {0, -100}, okClicks);
      ok->gameObject().addComponent<KeyShortcut>("Return");
      back = &button("Back", canvas, {-500, -300}, backClicks);
      back->gameObject().addComponent<KeyShortcut>("Escape");
    });
  }

  /// Window pixels (top-left origin) of a canvas point given from the centre, in a 1280 × 720 window.
  static glm::vec2 at(glm::vec2 fromCentre) { return {640.0f + fromCentre.x, 360.0f - fromCentre.y}; }
};

}  // namespace lh::test
