// Runs a checked scenario against a game as the source of its frame driver: the commands between
// frames, and the waits the commands leave (frames to go, a condition and its deadline).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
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

class ScenarioRunner : public FrameSource {
 public:
  /// `out` receives the echo of each command and the reports. `stop` holds a signal number once a
  /// signal asks the run to stop; it is checked before every frame.
  ScenarioRunner(Game& game, const ScenarioOptions& options, std::ostream& out,
                 const std::atomic<int>& stop = noStop());

  /// The command to run next, asked for once the frames of the one before have run; it stays valid
  /// until the next call. Null: there are no more.
  using NextCommand = std::function<const ScenarioCommand*()>;

  /// Takes the script: the scene's first frame runs (so that every behaviour has started), then every
  /// command in order, each wait's frames before the next command. A stop request ends the run after
  /// the frame in which it is seen: the game quits in order and no later command runs. The frames
  /// run through driver(), all at once or one call at a time.
  void start(const std::vector<ScenarioCommand>& commands);
  /// The same with the commands as `next` gives them (the monkey's, chosen by what the game shows
  /// when the one before is done), and no frame before the first.
  void start(NextCommand next);
  /// start(), then the driver's frames until the script is done; returns failures().
  int run(const std::vector<ScenarioCommand>& commands);
  /// How many commands failed so far (0: every expectation held).
  int failures() const { return failures_; }
  /// The signal that stopped the run, or 0.
  int stoppedBy() const { return driver_.stoppedBy(); }
  FrameDriver& driver() { return driver_; }

  Step beforeFrame() override;

  // For the commands' handlers.
  Game& game() { return game_; }
  double fps() const { return options_.fps; }
  std::ostream& out() { return out_; }
  /// Runs `n` frames after the command; none once the game has quit or a stop was requested.
  void frames(std::int64_t n);
  /// What an unmet wait reports: what was expected and what was found.
  struct Unmet {
    std::string expected;
    std::string found;
  };
  /// Runs frames after the command, paced to the wall clock, until `done` holds or `seconds` of real
  /// time have passed; `done` is checked before the first frame and after every frame. When it does
  /// not hold, the command fails with `unmet`.
  void until(double seconds, std::function<bool()> done, Unmet unmet);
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
  using Clock = std::chrono::steady_clock;
  struct Until {
    std::function<bool()> done;
    Clock::time_point deadline;
    Unmet unmet;
  };
  static const std::atomic<int>& noStop();
  void runCommand(const ScenarioCommand& command);
  // Whether the wait under way has another frame to run; ends it (failing an unmet condition) when not.
  bool waitGoesOn();

  Game& game_;
  ScenarioOptions options_;
  std::ostream& out_;
  FrameDriver driver_;
  std::function<void()> beforeEachFrame_;
  std::vector<ScenarioCommand> commands_;  // a script's, which next_ hands out
  NextCommand next_;
  std::int64_t framesLeft_ = 0;
  std::optional<Until> until_;
  int failures_ = 0;
  const ScenarioCommand* current_ = nullptr;
  std::size_t logMark_ = 0;
};

}  // namespace lh
