// The headless front end: fixed-step frames with no window, for a count, a scenario or until quit.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace lh {

class Game;

struct HeadlessOptions {
  double fps = 60.0;
  std::optional<std::int64_t> frames;  ///< stop after this many frames; unset: until a quit request
  bool realTime = true;                ///< pace frames to the wall clock (off for counted runs)
};

/// Runs frames until the count is reached, the game asks to quit, or `stop` becomes true; then quits
/// the game in order (every behaviour hears of it and the stored settings are saved).
void runHeadless(Game& game, const HeadlessOptions& options, const std::atomic<bool>& stop);

}  // namespace lh
