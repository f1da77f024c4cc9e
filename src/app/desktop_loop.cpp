// Real-time frames with the window, paced when the swap does not wait for the display.
#include "app/desktop_loop.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <stdexcept>

#include "app/frame_pacer.hpp"
#include "app/game.hpp"
#include "app/headless_loop.hpp"
#include "desktop/desktop_front_end.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/device/device.hpp"

namespace lh {
namespace {

using Clock = std::chrono::steady_clock;

// A frame after a long stall (a dragged window, a debugger) steps no more than this.
constexpr double kMaxStepSeconds = 0.1;

}  // namespace

int runDesktop(Game& game, DesktopFrontEnd& frontEnd, const DesktopRunOptions& options,
               const std::atomic<int>& stop) {
  FramePacer pacer(options.displayRate);
  int stoppedBy = 0;
  std::string screenshotError;
  auto last = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(1.0 / options.displayRate));
  for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if ((stoppedBy = stop.load()) != 0) {
      game.engine().log().info("stopping on " + signalName(stoppedBy) + ": quitting in order");
      break;
    }
    const auto start = Clock::now();
    const double seconds =
        std::clamp(std::chrono::duration<double>(start - last).count(), 0.0, kMaxStepSeconds);
    last = start;
    frontEnd.pollEvents();
    if (game.device().quitRequested()) break;
    game.engine().step(seconds);
    const bool lastFrame = options.frames && frame + 1 == *options.frames;
    if (lastFrame && !options.screenshot.empty()) {
      try {
        frontEnd.screenshot(options.screenshot);
        game.engine().log().info("screenshot written: " + options.screenshot.string());
      } catch (const std::runtime_error& e) {
        screenshotError = e.what();
      }
    }
    frontEnd.present();
    if (!options.vsync) pacer.waitForNextFrame();
    if (game.device().quitRequested()) break;
  }
  game.quit();
  if (options.frameReport) std::cout << frontEnd.frameReport() << std::endl;
  if (!screenshotError.empty()) throw std::runtime_error(screenshotError);
  return stoppedBy;
}

DesktopParts desktopParts(Game& game, OverlayAdPresenter& presenter) {
  return {game.engine(),
          game.device(),
          game.adSim(),
          presenter,
          {[&game](bool focused) { game.appFocus(focused); }, [&game](bool paused) { game.appPause(paused); },
           [&game](bool foreground) { game.adSim().setAppForeground(foreground); }}};
}

std::filesystem::path canvasFontFile(const std::filesystem::path& assetsDir) {
  const std::filesystem::path shipped = assetsDir / "fonts" / "DejaVuSans-Bold.ttf";
  std::error_code error;
  if (std::filesystem::is_regular_file(shipped, error)) return shipped;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

}  // namespace lh
