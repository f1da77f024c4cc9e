// Wiring of the window, input, renderer, painter, sound and ad overlay for each frame.
#include "desktop/desktop_front_end.hpp"

#include <chrono>
#include <cstdio>
#include <utility>

#include "desktop/ads/overlay_ad_presenter.hpp"
#include "desktop/app_lifecycle.hpp"
#include "desktop/audio/mixer_audio.hpp"
#include "desktop/desktop_input.hpp"
#include "desktop/frame_times.hpp"
#include "desktop/quality_governor.hpp"
#include "desktop/render/scene_view.hpp"
#include "desktop/render/screenshot.hpp"
#include "desktop/touch_presence.hpp"
#include "desktop/ui/canvas_layout.hpp"
#include "desktop/ui/ui_painter.hpp"
#include "desktop/ui/world_labels.hpp"
#include "desktop/window/window.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"

namespace lh {
namespace {

// A quality given in the options pins the governor to it. With none given the governor is set to
// automatic, and High merely fills the fixed field.
QualityGovernor::Options governorOptions(const DesktopOptions& options) {
  QualityGovernor::Options o;
  o.automatic = !options.quality.has_value();
  o.fixed = options.quality.value_or(RenderQuality::High);
  return o;
}

}  // namespace

// Members are built in the order declared here, whatever the initialiser list says: parts must
// stay above painter, audio, input and lifecycle, which are built from it, and opened above the
// two times that copy it.
struct DesktopFrontEnd::Impl {
  Window& window;
  DesktopParts parts;
  SceneRenderer renderer;
  UiPainter painter;
  MixerAudio audio;
  DesktopInput input;
  AppLifecycle lifecycle;
  QualityGovernor governor;
  CanvasLayout layout;
  FrameTimes times;
  TouchPresence touch;
  bool touchControls = false;
  const std::chrono::steady_clock::time_point opened = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point frameStart = opened;
  std::chrono::steady_clock::time_point lastDrawn = frameStart;
  bool frameWroteFile = false;

  Impl(Window& shown, DesktopParts game, const DesktopOptions& options)
      : window(shown),
        parts(game),
        painter(parts.engine.log(), options.fontFile),
        audio(parts.engine.log()),
        input(parts.engine),
        lifecycle(parts.appEvents),
        governor(governorOptions(options)) {
    // Renderer and governor start on the same quality; after this the renderer changes only when
    // present() passes on a new choice.
    renderer.setQuality(governor.quality());
    shown.limitDrawableSize(SceneRenderer::largestDrawable());
    parts.engine.log().info("window: " + SceneRenderer::contextDescription() +
                            (shown.vsync() ? ", vsync" : ", no vsync: paced to the display rate"));
  }

  // Uses the window's own size, not its drawable pixels, and the current touchControls, so it must
  // run again after either changes.
  void relayout() { layout = CanvasLayout::of(parts.engine, glm::vec2(window.size()), touchControls); }

  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
  }

  // A touch that brings the touch controls back already reaches them.
  void follow(const WindowEvent& e) {
    // The event is recorded before the question is asked, so a first touch counts at once. The
    // layout is then rebuilt before pollEvents() hands that same event to the input.
    touch.seen(e, seconds());
    if (touch.shown(seconds()) == touchControls) return;
    touchControls = !touchControls;
    relayout();
  }

  void draw() {
    const glm::ivec2 drawable = window.drawableSize();
    const glm::vec2 size(window.size());
    // A drawable of no height would divide by zero, so it gets a square aspect instead.
    const float aspect =
        drawable.y > 0 ? static_cast<float>(drawable.x) / static_cast<float>(drawable.y) : 1.0f;
    const SceneView view = collectSceneView(parts.engine, aspect);
    renderer.draw(view, drawable);
    relayout();
    const auto now = std::chrono::steady_clock::now();
    // Time since the last draw, screenshots included. Nothing is drawn while minimised, so the
    // first draw after restoring gets that whole gap.
    const float seconds = std::chrono::duration<float>(now - lastDrawn).count();
    lastDrawn = now;
    painter.begin(size, glm::vec2(drawable), seconds, layout.scale());
    painter.worldLabels(placeWorldLabels(parts.engine, view.view, view.projection, size, layout.scale()));
    painter.canvas(layout, input.pointers(), input.mouse());
    if (auto banner = parts.ads.unyBanner()) painter.banner(layout, *banner);
    // Painted last, so the ad lies over the labels, the canvas and the banner.
    if (auto ad = parts.presenter.showing()) painter.adOverlay(layout, *ad, input.mouse());
    painter.end();
  }
};

DesktopFrontEnd::DesktopFrontEnd(Window& window, DesktopParts parts, const DesktopOptions& options)
    : impl_(std::make_unique<Impl>(window, parts, options)) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
DesktopFrontEnd::~DesktopFrontEnd() = default;

void DesktopFrontEnd::pollEvents() {
  Impl& m = *impl_;
  m.frameStart = std::chrono::steady_clock::now();
  // Asked every frame as well as on events, since the answer depends on the time and can change
  // with no event arriving.
  m.touchControls = m.touch.shown(m.seconds());
  m.relayout();
  const bool adWasUp = m.parts.presenter.showing().has_value();
  for (const WindowEvent& e : m.window.pollEvents()) {
    m.follow(e);
    switch (e.type) {
      case WindowEvent::Type::Quit:
        m.parts.device.requestQuit();
        break;
      case WindowEvent::Type::Resized:
        // Later events in this batch are then matched against the new size.
        m.relayout();
        break;
      case WindowEvent::Type::Minimised:
        // Presses are let go before the game hears of the pause, so none stays held in the
        // background.
        m.input.releaseAll();
        m.lifecycle.minimised();
        break;
      case WindowEvent::Type::Restored:
        m.lifecycle.restored();
        break;
      case WindowEvent::Type::FocusGained:
        m.lifecycle.focusGained();
        break;
      case WindowEvent::Type::FocusLost:
        m.input.releaseAll();
        m.lifecycle.focusLost();
        break;
      case WindowEvent::Type::PadAdded:
        m.parts.engine.log().info("controller connected: " + e.name);
        break;
      case WindowEvent::Type::PadRemoved:
        m.parts.engine.log().info("controller disconnected");
        m.input.handle(e, m.layout, m.parts.presenter);
        break;
      default:
        m.input.handle(e, m.layout, m.parts.presenter);
        break;
    }
  }
  // Presses under an ad that just came up never become clicks.
  if (!adWasUp && m.parts.presenter.showing()) m.input.releaseAll();
  m.input.beginFrame();
}

void DesktopFrontEnd::present() {
  Impl& m = *impl_;
  // Comes before the background check, so sounds still start and stop with their sources while
  // minimised.
  m.audio.follow(m.parts.engine);
  // Nothing to see while minimised; the game runs on as a phone's would in the background.
  if (m.lifecycle.background()) return;
  m.draw();
  m.window.swap();
  // Runs from the start of pollEvents() to the return of the swap, so it includes the game's own
  // work and any wait inside the swap.
  const double took =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m.frameStart).count();
  // A frame that also wrote a screenshot would look slow, so neither the report nor the governor
  // counts it. The exchange clears the mark; if the window is minimised, the mark waits for the
  // next drawn frame.
  if (std::exchange(m.frameWroteFile, false)) return;
  m.times.add(took);
  if (auto changed = m.governor.frame(took)) {
    m.renderer.setQuality(*changed);
    char p95[32];
    std::snprintf(p95, sizeof p95, "%.1f", m.governor.lastWindowP95());
    m.parts.engine.log().info("window: quality " + std::string(renderQualityName(*changed)) +
                              " (frames p95 " + p95 + " ms)");
  }
}

void DesktopFrontEnd::screenshot(const std::filesystem::path& file) {
  impl_->frameWroteFile = true;
  // Draws afresh and reads the picture without swapping; present() still draws and shows its own
  // frame.
  impl_->draw();
  writeScreenshot(file, impl_->window.drawableSize());
}

RenderQuality DesktopFrontEnd::quality() const { return impl_->renderer.quality(); }

std::string DesktopFrontEnd::frameReport() const {
  const glm::ivec2 size = impl_->window.drawableSize();
  const std::string setting = std::to_string(size.x) + "x" + std::to_string(size.y) + ", quality " +
                              std::string(renderQualityName(quality()));
  // The lh:: is needed: inside this method the bare name finds the member, which takes no
  // arguments.
  return lh::frameReport(impl_->times, setting, peakResidentMegabytes());
}

// Clears the report's times only; the governor keeps its own measurements and the current quality.
void DesktopFrontEnd::restartFrameTimes() { impl_->times.clear(); }

#ifdef __EMSCRIPTEN__
void DesktopFrontEnd::waitForDrawing(bool wait) { impl_->window.waitForDrawing(wait); }
#endif

}  // namespace lh
