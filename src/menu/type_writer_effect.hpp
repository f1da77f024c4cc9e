// Types a fixed text into the text widget of its own object, one character more per step, ten times over.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/engine/behaviour.hpp"

namespace lh {

/// Hiding the object holds the effect where it is; showing it again carries on with the same step
/// and what was left of its wait, so the panel that carries the text may come and go freely.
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
  /// Resumes "ShowText" after the object was hidden, unless its last pass is over.
  void onEnable() override;
  /// Keeps what is left of the wait under way, for the resumed routine.
  void onDisable() override;

 private:
  Routine ShowText();

  int loopAnim = 10;
  bool begun_ = false;
  // Where the routine is: the pass, and the step within it (one past the last prefix is the pause).
  int pass_ = 0;
  std::size_t step_ = 0;
  // Scaled time at which the wait under way ends; set while the routine waits.
  std::optional<double> waitEnd_;
  // What is left of an interrupted wait, taken by the next resume.
  std::optional<double> waitLeft_;
};

}  // namespace lh
