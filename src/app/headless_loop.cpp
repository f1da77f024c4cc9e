// Fixed-step frames; pacing sleeps off what is left of each frame's budget.
#include "app/headless_loop.hpp"

#include <chrono>
#include <thread>

#include "app/game.hpp"
#include "platform/device/device.hpp"

namespace lh {

void runHeadless(Game& game, const HeadlessOptions& options, const std::atomic<bool>& stop) {
  using Clock = std::chrono::steady_clock;
  const double dt = 1.0 / options.fps;
  const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
  auto next = Clock::now();
  for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (stop.load() || game.device().quitRequested()) break;
    game.engine().step(dt);
    if (options.realTime) {
      next += budget;
      std::this_thread::sleep_until(next);
    }
  }
  game.quit();
}

}  // namespace lh
