// Saving the stored settings' unsaved writes once they are a second old, or at once when asked.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace lh {

class Prefs;

/// Bounds what a crash or a killed process can lose. Writes that have no save of their own (a
/// purchase, a coin balance, the chosen truck) are saved at the end of the first frame in which
/// they are at least kMaxAge old in real time, and at once by flush() (app pause, focus loss,
/// background). Each save is one transaction, so writes made together land together.
class PrefsFlusher {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kMaxAge = std::chrono::seconds(1);

  /// `now` reads the wall clock; tests pass their own.
  explicit PrefsFlusher(Prefs& prefs, std::function<Clock::time_point()> now = Clock::now);

  /// Call at the end of every frame. Saves once unsaved writes have been waiting kMaxAge; a save
  /// that fails is tried again kMaxAge later, not every frame.
  void frameEnd();
  /// Saves every unsaved write now.
  void flush();

 private:
  Prefs& prefs_;
  std::function<Clock::time_point()> now_;
  /// The frame end that first saw the unsaved writes (or the last failed try); empty when none wait.
  std::optional<Clock::time_point> waitingSince_;
};

}  // namespace lh
