// The window's run: real-time frames at the display's rate until the window closes, and the window as
// the frame driver's view.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/frame_driver.hpp"
#include "app/scenario/scenario_runner.hpp"

namespace lh {

class DesktopFrontEnd;
class Game;
class OverlayAdPresenter;
struct DesktopParts;

/// The window as the frame driver's view: its events before the step, its picture after.
class WindowView : public FrameView {
 public:
  explicit WindowView(DesktopFrontEnd& frontEnd) : frontEnd_(frontEnd) {}
  void poll() override;
  void present() override;
  /// What a scenario run in the window uses: these frames, the screenshot and the frame report.
  ScenarioView scenarioView();

 protected:
  DesktopFrontEnd& frontEnd_;
};

struct DesktopRunOptions {
  /// Paces frames when the swap does not wait for the display (no vsync).
  double displayRate = 60.0;
  bool vsync = false;
  /// Stop after this many frames; unset: until the window closes or the game quits.
  std::optional<std::int64_t> frames;
  /// A PNG of the last counted frame (needs `frames`).
  std::filesystem::path screenshot;
  /// Print frame-time percentiles and peak memory at exit.
  bool frameReport = false;
};

/// Each frame takes the window's events, steps the game by the real time since the last frame (at
/// most 0.1 s), then plays and draws it. Ends when the window closes, the game asks to quit, the
/// count is reached or `stop` holds a signal; then quits the game in order. Returns the signal, or 0.
/// Throws std::runtime_error when the screenshot cannot be written (after the orderly quit).
int runDesktop(Game& game, DesktopFrontEnd& frontEnd, const DesktopRunOptions& options,
               const std::atomic<int>& stop);

/// What the window front end draws and tells: the game's parts, with focus and pause going through
/// the game (which saves on a focus loss or pause) and the foreground to its ad networks.
DesktopParts desktopParts(Game& game, OverlayAdPresenter& presenter);

/// The font the canvas's texts use: DejaVu Sans Bold from the assets folder if it ships one, else
/// from the system's fonts-dejavu-core.
std::filesystem::path canvasFontFile(const std::filesystem::path& assetsDir);

}  // namespace lh
