// Fixed-step frames; a paced run sleeps off what is left of each frame's slot of real time.
#include "app/headless_loop.hpp"

#include <csignal>

#include "app/frame_pacer.hpp"
#include "app/game.hpp"
#include "platform/device/device.hpp"

namespace lh {

int runHeadless(Game& game, const HeadlessOptions& options, const std::atomic<int>& stop) {
  const double dt = 1.0 / options.fps;
  FramePacer pacer(options.fps);
  int stoppedBy = 0;
  for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if ((stoppedBy = stop.load()) != 0) {
      game.engine().log().info("stopping on " + signalName(stoppedBy) + ": quitting in order");
      break;
    }
    if (game.device().quitRequested()) break;
    game.engine().step(dt);
    if (options.realTime) pacer.waitForNextFrame();
  }
  game.quit();
  return stoppedBy;
}

std::string signalName(int signal) {
  if (signal == SIGTERM) return "SIGTERM";
  if (signal == SIGINT) return "SIGINT";
  return "signal " + std::to_string(signal);
}

}  // namespace lh
