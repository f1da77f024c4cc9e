// The typewriter routine, counting characters as UTF-8 code points, resumable after its object was hidden.
#include "menu/type_writer_effect.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

constexpr float kPauseSeconds = 7.0f;

// Byte lengths of the prefixes of 0, 1, … n code points. A continuation byte never starts a
// character, so no prefix ends inside one; stray bytes of broken text count as characters.
std::vector<std::size_t> prefixLengths(const std::string& text) {
  std::vector<std::size_t> lengths{0};
  for (std::size_t i = 1; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) lengths.push_back(i);
  return lengths;
}

}  // namespace

void TypeWriterEffect::start() {
  begun_ = true;
  startRoutine("ShowText", ShowText());
}

void TypeWriterEffect::onEnable() {
  // Hiding the object ended the routine; nothing else would ever start it again.
  if (begun_ && pass_ < loopAnim) startRoutine("ShowText", ShowText());
}

void TypeWriterEffect::onDisable() {
  if (!waitEnd_) return;
  waitLeft_ = std::max(0.0, *waitEnd_ - time().time());
  waitEnd_.reset();
}

Routine TypeWriterEffect::ShowText() {
  Text& widget = gameObject().requireComponent<Text>();
  const std::vector<std::size_t> prefixes = prefixLengths(fullText);
  // Typed up to and including the whole text, so the last step shows all of it; an empty text
  // leaves the widget as the scene set it and each pass is only the pause.
  const std::size_t steps = fullText.empty() ? 0 : prefixes.size();
  for (; pass_ < loopAnim; ++pass_, step_ = 0) {
    for (; step_ <= steps; ++step_) {
      const bool typing = step_ < steps;
      // A resumed step has written its prefix already.
      if (typing && !waitLeft_) {
        currentText = fullText.substr(0, prefixes[step_]);
        widget.setText(currentText);
      }
      const double wait = waitLeft_ ? *waitLeft_ : typing ? delay : kPauseSeconds;
      waitLeft_.reset();
      waitEnd_ = time().time() + wait;
      co_await seconds(wait);
      waitEnd_.reset();
    }
  }
}

}  // namespace lh
