// The typewriter routine, counting characters as UTF-8 code points.
#include "menu/type_writer_effect.hpp"

#include <vector>

#include "platform/engine/game_object.hpp"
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

void TypeWriterEffect::start() { startRoutine("ShowText", ShowText()); }

Routine TypeWriterEffect::ShowText() {
  Text& widget = gameObject().requireComponent<Text>();
  const std::vector<std::size_t> prefixes = prefixLengths(fullText);
  for (int pass = 0; pass < loopAnim; ++pass) {
    // Typed up to and including the whole text, so the last step shows all of it; an empty text
    // leaves the widget as the scene set it.
    if (!fullText.empty()) {
      for (std::size_t length : prefixes) {
        currentText = fullText.substr(0, length);
        widget.setText(currentText);
        co_await seconds(delay);
      }
    }
    co_await seconds(kPauseSeconds);
  }
}

}  // namespace lh
