// Counted frames and no view: the frame driver does the rest.
#include "app/headless_loop.hpp"

namespace lh {

int runHeadless(Game& game, const HeadlessOptions& options, const std::atomic<int>& stop) {
  FrameDriver driver(game, {FrameClock::Kind::Counted, options.fps, options.realTime}, nullptr,
                     {&stop, options.frames});
  driver.run();
  return driver.stoppedBy();
}

}  // namespace lh
