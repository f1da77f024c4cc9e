// The desktop front end: the window's events in, the engine's state out as picture and sound.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "desktop/app_lifecycle.hpp"
#include "desktop/render/scene_renderer.hpp"

namespace lh {

class AdSimulation;
class Device;
class Engine;
class OverlayAdPresenter;
class Window;

struct DesktopParts {
  Engine& engine;
  Device& device;
  AdSimulation& ads;
  OverlayAdPresenter& presenter;
  /// How the window's focus and minimising reach the game, which saves unsaved stored values when
  /// it loses focus or pauses.
  AppLifecycle::Calls appEvents;
};

struct DesktopOptions {
  /// Unset: start high and drop to low when the frames do not fit the budget.
  std::optional<RenderQuality> quality;
  /// TrueType font of the canvas's texts.
  std::filesystem::path fontFile;
};

/// A frame is pollEvents(), the engine's step, then present(). Neither SDL, OpenGL nor Dear ImGui
/// shows through this class.
class DesktopFrontEnd {
 public:
  /// The window's context must be current. Throws RenderError when the renderer cannot be built.
  DesktopFrontEnd(Window& window, DesktopParts parts, const DesktopOptions& options);
  ~DesktopFrontEnd();
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  /// Takes the window's events: input for the next step, focus and background for the app, and a
  /// closed window as a quit request to the device. Starts the frame's clock.
  void pollEvents();
  /// Plays what the audio sources play, ends ads whose time is up, draws the scene and the canvas
  /// and shows the picture. Stops the frame's clock: the time from pollEvents goes into the frame
  /// report and the choice of quality.
  void present();
  /// Draws the current state and writes it to `file` as a PNG, without showing it. Throws
  /// std::runtime_error naming the file when it cannot be written. The frame it falls in is left
  /// out of the frame report: no player sees a frame that writes a file.
  void screenshot(const std::filesystem::path& file);

  RenderQuality quality() const;
  /// "frame report: 600 frames at 1280x720, quality high: p50 ..., p95 ..., p99 ...; peak RSS ... MB".
  std::string frameReport() const;
  /// Starts the frame report's count anew (a scenario times one screen at a time).
  void restartFrameTimes();
#ifdef __EMSCRIPTEN__
  /// Whether a frame's time holds the browser's drawing of it (see Window::waitForDrawing).
  void waitForDrawing(bool wait);
#endif

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lh
