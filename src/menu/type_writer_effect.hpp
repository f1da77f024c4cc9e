// Types a fixed text into the text widget of its own object, one character more per step, ten times over.
#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"

namespace lh {

class TypeWriterEffect : public Behaviour {
 public:
  /// Seconds (scaled) between two steps of one pass.
  float delay = 0.6f;
  /// UTF-8; typed by whole characters.
  std::string fullText;
  /// The prefix last written to the widget.
  std::string currentText;

  /// Starts the routine "ShowText" on the Text of this object.
  void start() override;

 private:
  Routine ShowText();

  int loopAnim = 10;
};

}  // namespace lh
