// The window opened in this process: SDL's window, the desktop front end and the ad overlay.
#include "app/window_run.hpp"

#include "app/desktop_loop.hpp"
#include "app/game.hpp"
#include "desktop/ads/overlay_ad_presenter.hpp"
#include "desktop/desktop_front_end.hpp"
#include "desktop/window/window.hpp"
#include "platform/engine/engine.hpp"
#include "platform/settings/settings.hpp"

namespace lh {
namespace {

// Opens the window at once and builds the rest around the game later. openWindowRun makes the run;
// makePresenter has to come before attach, which dereferences the presenter pointer it stores, and
// scenarioView, runFrames and frameReport need the front end that attach builds. The request is
// copied into the run because attach and runFrames still read it.
WindowOptions windowOptions(const WindowRequest& request) {
  WindowOptions window;
  // "800x600" splits at index 3 into 800 and 600; an empty size keeps the defaults of
  // WindowOptions.
  if (!request.size.empty()) {
    const auto x = request.size.find('x');
    window.width = std::stoi(request.size.substr(0, x));
    window.height = std::stoi(request.size.substr(x + 1));
  }
  window.fullscreen = request.fullscreen;
  return window;
}

class DesktopWindowRun : public WindowRun {
 public:
  DesktopWindowRun(const WindowRequest& request, std::function<void()> onDisplayLost)
      : request_(request), window_(windowOptions(request)) {
    window_.onDisplayLost(std::move(onDisplayLost));
  }

  std::unique_ptr<AdPresenter> makePresenter(Engine& engine) override {
    auto presenter = std::make_unique<OverlayAdPresenter>(engine.mainThread(), engine.time());
    // Ownership leaves with the return value; this plain pointer stays valid only as long as the
    // new owner keeps the presenter.
    presenter_ = presenter.get();
    return presenter;
  }

  void attach(Game& game) override {
    DesktopOptions look;
    if (!request_.quality.empty()) look.quality = renderQualityNamed(request_.quality);
    look.fontFile = canvasFontFile(defaultAssetsDir());
    frontEnd_ = std::make_unique<DesktopFrontEnd>(window_, desktopParts(game, *presenter_), look);
    view_.emplace(*frontEnd_);
  }

  ScenarioView scenarioView() override { return view_->scenarioView(); }

  int runFrames(Game& game, const std::atomic<int>& stop) override {
    DesktopRunOptions run;
    run.displayRate = window_.refreshRate();
    run.vsync = window_.vsync();
    run.frames = request_.frames;
    run.screenshot = request_.screenshot;
    run.frameReport = request_.frameReport;
    return runDesktop(game, *frontEnd_, run, stop);
  }

  std::string frameReport() override { return frontEnd_->frameReport(); }

 private:
  // Members are destroyed in reverse order: the view goes before the front end it refers to, and
  // the front end before its window.
  WindowRequest request_;
  Window window_;
  OverlayAdPresenter* presenter_ = nullptr;  // owned by the game
  std::unique_ptr<DesktopFrontEnd> frontEnd_;
  std::optional<WindowView> view_;
};

}  // namespace

std::variant<std::unique_ptr<WindowRun>, std::string> openWindowRun(const WindowRequest& request, char**,
                                                                    std::function<void()> onDisplayLost) {
  try {
    return std::make_unique<DesktopWindowRun>(request, std::move(onDisplayLost));
  } catch (const DisplayUnavailable& e) {
    return std::string(e.what());
  }
}

}  // namespace lh
