// The window's run and view: the frame driver with a real-time clock, paced when the swap does not
// wait for the display.
#include "app/desktop_loop.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <iostream>
#include <stdexcept>

#include "app/game.hpp"
#include "desktop/desktop_front_end.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/device/device.hpp"

namespace lh {
namespace {

// The window's view that writes the picture of one frame to a PNG before it is shown; a screenshot
// that cannot be written is kept for the end of the run.
class ScreenshotView : public WindowView {
 public:
  ScreenshotView(DesktopFrontEnd& frontEnd, Log& log, std::int64_t frame, std::filesystem::path file)
      : WindowView(frontEnd), log_(log), frame_(frame), file_(std::move(file)) {}
  void present() override {
    if (++presented_ == frame_ && !file_.empty()) {
      try {
        frontEnd_.screenshot(file_);
        log_.info("screenshot written: " + file_.string());
      } catch (const std::runtime_error& e) {
        error_ = e.what();
      }
    }
    WindowView::present();
  }
  const std::string& error() const { return error_; }

 private:
  Log& log_;
  std::int64_t frame_;
  std::filesystem::path file_;
  std::int64_t presented_ = 0;
  std::string error_;
};

}  // namespace

void WindowView::poll() { frontEnd_.pollEvents(); }

void WindowView::present() { frontEnd_.present(); }

ScenarioView WindowView::scenarioView() {
  ScenarioView view;
  view.frames = this;
  view.screenshot = [this](const std::filesystem::path& file) { frontEnd_.screenshot(file); };
  view.frameReport = [this] {
    std::string report = frontEnd_.frameReport();
    frontEnd_.restartFrameTimes();
    return report;
  };
  return view;
}

#ifdef __EMSCRIPTEN__
namespace {

// The page's run: what each animation frame needs, kept for the life of the page.
struct PageRun {
  PageRun(Game& game, DesktopFrontEnd& frontEnd, const DesktopRunOptions& options,
          const std::atomic<int>& stop)
      : view(frontEnd),
        driver(game, {FrameClock::Kind::RealTime, options.displayRate, false}, &view,
               {&stop, options.frames}) {}
  WindowView view;
  FrameDriver driver;
};

void pageFrame(void* run) {
  if (!static_cast<PageRun*>(run)->driver.frame()) emscripten_cancel_main_loop();
}

// The page's front end, for the frame bench's calls below.
DesktopFrontEnd* pageFrontEnd = nullptr;

}  // namespace

// Called by the frame bench through the page (Module._longhaul_...): the frame report of the frames
// since the last call, printed as a window scenario's "report frames" prints it, and whether a
// frame's time waits for the browser's drawing (it does unless told otherwise).
extern "C" EMSCRIPTEN_KEEPALIVE void longhaul_report_frames() {
  if (!pageFrontEnd) return;
  std::cout << pageFrontEnd->frameReport() << std::endl;
  pageFrontEnd->restartFrameTimes();
}

extern "C" EMSCRIPTEN_KEEPALIVE void longhaul_wait_for_drawing(int wait) {
  if (pageFrontEnd) pageFrontEnd->waitForDrawing(wait != 0);
}
#endif

int runDesktop(Game& game, DesktopFrontEnd& frontEnd, const DesktopRunOptions& options,
               const std::atomic<int>& stop) {
#ifdef __EMSCRIPTEN__
  // The browser owns the frame loop: one frame per animation frame, paced by the browser. This call
  // never returns (emscripten unwinds the stack), so the run lives on the heap for the page's life.
  pageFrontEnd = &frontEnd;
  emscripten_set_main_loop_arg(&pageFrame, new PageRun(game, frontEnd, options, stop), 0, true);
  return 0;
#else

  ScreenshotView view(frontEnd, game.engine().log(), options.frames.value_or(0), options.screenshot);
  // The swap waits for the display with vsync; without, the driver keeps to its rate.
  FrameDriver driver(game, {FrameClock::Kind::RealTime, options.displayRate, !options.vsync}, &view,
                     {&stop, options.frames});
  driver.run();
  if (options.frameReport) std::cout << frontEnd.frameReport() << std::endl;
  if (!view.error().empty()) throw std::runtime_error(view.error());
  return driver.stoppedBy();
#endif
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
