// The window a game run plays in, behind one interface: the program that links the desktop front end
// opens it in its own process; the headless program hands the whole run over to that program instead,
// so that a headless run never loads the window, sound or OpenGL libraries.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/scenario/scenario_runner.hpp"

namespace lh {

class AdPresenter;
class Engine;
class Game;

/// What the command line asks of the window.
struct WindowRequest {
  std::string size;  ///< "WxH"; empty: 1280x720
  bool fullscreen = false;
  std::string quality;  ///< "lowest", "low", "medium" or "high"; empty: chosen by the frame times
  std::optional<std::int64_t> frames;
  std::string screenshot;  ///< a PNG of frame `frames`
  bool frameReport = false;
};

/// The window of one game run, made before the game: it gives the game its ad overlay, then draws,
/// plays and feeds the game it is attached to.
class WindowRun {
 public:
  virtual ~WindowRun() = default;
  /// The overlay on which the simulated networks' full-screen ads show; the game owns it.
  virtual std::unique_ptr<AdPresenter> makePresenter(Engine& engine) = 0;
  /// Builds the drawing, sound and input of `game` (made with this run's presenter). Throws
  /// std::exception when they cannot be built.
  virtual void attach(Game& game) = 0;
  /// The window as a scenario's view: its frames, screenshots and frame reports.
  virtual ScenarioView scenarioView() = 0;
  /// Real-time frames until the window closes, the game quits, the count is reached or `stop` holds
  /// a signal; returns the signal, or 0. Throws std::runtime_error when the screenshot cannot be
  /// written.
  virtual int runFrames(Game& game, const std::atomic<int>& stop) = 0;
  /// Frame-time percentiles and peak memory of the frames so far.
  virtual std::string frameReport() = 0;
};

/// The window for `request`, or why no display could take one (the run goes on headless).
/// `onDisplayLost` runs in place of Xlib's exit when the display goes away and must end the process.
/// A program without the desktop front end replaces itself here with the one that has it, given the
/// same command line (`argv`), and returns only the reason when there is no display at all; it throws
/// std::runtime_error "window front end not found: ..." when that program is missing.
std::variant<std::unique_ptr<WindowRun>, std::string> openWindowRun(const WindowRequest& request, char** argv,
                                                                    std::function<void()> onDisplayLost);

}  // namespace lh
