// The headless run: fixed-step frames with no window, for a count or until quit or a stop signal.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "app/frame_driver.hpp"

namespace lh {

class Game;

struct HeadlessOptions {
  double fps = 60.0;                   ///< frames per second; each frame advances the game 1/fps seconds
  std::optional<std::int64_t> frames;  ///< stop after this many frames; unset: until a quit request
  bool realTime = true;                ///< pace frames to the wall clock (off for counted runs)
};

/// Runs frames until the count is reached, the game asks to quit, or `stop` holds a signal number
/// (checked before every frame); then quits the game in order (every behaviour hears of it and the
/// stored settings are saved). Returns the signal that stopped the run, or 0.
int runHeadless(Game& game, const HeadlessOptions& options, const std::atomic<int>& stop);

}  // namespace lh
