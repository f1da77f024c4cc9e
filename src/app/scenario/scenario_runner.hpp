// Runs a checked scenario against a game; the commands' handlers drive it through this class.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/frame_driver.hpp"
#include "app/scenario/scenario_script.hpp"

namespace lh {

class Game;

/// What a window adds to a scenario's frames; a headless run leaves all unset.
struct ScenarioView {
  /// The window's events before each frame and its picture after; not owned.
  FrameView* frames = nullptr;
  /// Writes what is on screen to a PNG file; throws std::runtime_error when it cannot.
  std::function<void(const std::filesystem::path& file)> screenshot;
  /// The frame report of the frames since the last one (or the start); the next counts anew.
  std::function<std::string()> frameReport;
};

struct ScenarioOptions {
  double fps = 60.0;      ///< frames per second; each frame advances the game 1/fps seconds
  bool realTime = false;  ///< pace every frame to the wall clock (until-waits always are)
  ScenarioView view;
};

class ScenarioRunner {
 public:
  /// `out` receives the echo of each command and the reports. `stop` holds a signal number once a
  /// signal asks the run to stop; it is checked before every frame.
  ScenarioRunner(Game& game, const ScenarioOptions& options, std::ostream& out,
                 const std::atomic<int>& stop = noStop());

  /// Runs the scene's first frame (so that every behaviour has started), then every command in
  /// order; returns how many failed (0: every expectation held). A stop request ends the run
  /// after the frame in which it is seen: the game quits in order and no later command runs.
  int run(const std::vector<ScenarioCommand>& commands);
  /// The signal that stopped the run, or 0.
  int stoppedBy() const { return driver_.stoppedBy(); }

  // For the commands' handlers.
  Game& game() { return game_; }
  double fps() const { return options_.fps; }
  std::ostream& out() { return out_; }
  /// Runs `n` frames; none once the game has quit or a stop was requested.
  void frames(std::int64_t n);
  /// Runs frames paced to the wall clock until `done` holds or `seconds` of real time have passed;
  /// returns whether it held. `done` is checked before the first frame and after every frame.
  bool framesUntil(double seconds, const std::function<bool()>& done);
  /// Runs `fn` before every later frame (the autopilot); an empty function stops it.
  void setBeforeEachFrame(std::function<void()> fn) { beforeEachFrame_ = std::move(fn); }
  /// An orderly quit (every behaviour hears of it, the stored settings are saved); no frame runs after.
  void quit();
  /// Writes what the window shows to `file`; reports a failure without a window or when the file
  /// cannot be written.
  bool screenshot(const std::filesystem::path& file);
  /// Prints the window's frame report of the frames since the last one; fails without a window.
  bool reportFrames();
  /// Reports the running command as failed with what was expected and what was found; returns false.
  bool fail(const std::string& expected, const std::string& found);
  /// Whether `text` is a whole line logged since the mark, which the last `expect log` or `until log`
  /// left at the end of the log; `moveMark` moves it there again.
  bool loggedSinceMark(const std::string& text, bool moveMark);

 private:
  static const std::atomic<int>& noStop();
  // One frame, with the autopilot's turn before it; false once frames may no longer run.
  bool step();

  Game& game_;
  ScenarioOptions options_;
  std::ostream& out_;
  FrameDriver driver_;
  std::function<void()> beforeEachFrame_;
  const ScenarioCommand* current_ = nullptr;
  std::size_t logMark_ = 0;
};

}  // namespace lh
