// The one frame loop every mode runs: a clock, a view (or none headless) and a stop condition. Scripts,
// replays and monkey sessions only say what happens before the next frame.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/frame_pacer.hpp"

namespace lh {

class Game;

/// How far each frame steps the game.
struct FrameClock {
  /// Counted: every frame is a whole 1/rate seconds, whatever the wall clock does. RealTime: the wall
  /// time since the last frame (1/rate for the first), at most kMaxRealTimeStep.
  enum class Kind { Counted, RealTime };
  Kind kind = Kind::Counted;
  /// Frames per second: the counted step, and the rate that paced frames keep to.
  double rate = 60.0;
  /// Sleep off what is left of each frame's 1/rate seconds of real time.
  bool paced = false;

  /// A frame after a long stall (a dragged window, a debugger) steps no more than this.
  static constexpr double kMaxRealTimeStep = 0.1;
};

/// What a window adds to every frame; a headless run has none.
class FrameView {
 public:
  virtual ~FrameView() = default;
  /// Takes the window's events, before the step.
  virtual void poll() = 0;
  /// Plays and draws the frame just stepped.
  virtual void present() = 0;
};

/// When the run ends, besides the game asking to quit.
struct FrameStop {
  /// Holds a signal number once a signal asks the run to stop; looked at before every frame. None: no
  /// signal stops the run.
  const std::atomic<int>* signal = nullptr;
  /// At most this many frames; unset: no count.
  std::optional<std::int64_t> frames;
};

/// What happens before each frame: a script's commands between its frames, a recording's input. The
/// driver asks it before every frame, so that the same source runs the same whether the driver loops or
/// a page's animation frame calls one frame at a time.
class FrameSource {
 public:
  /// The answer before a frame: run it (by the clock's step, or by a step of its own), or the source is
  /// done.
  struct Step {
    bool done = false;
    /// Seconds the frame steps the game in place of the clock's (a recorded frame's own).
    std::optional<double> seconds;
    static Step frame() { return {}; }
    static Step frameOf(double seconds) { return {false, seconds}; }
    static Step finished() { return {true, std::nullopt}; }
  };
  virtual ~FrameSource() = default;
  /// Does what comes before the next frame. A source that acts for a frame asks FrameDriver::mayRun()
  /// first, so that nothing is done for a frame that will not run.
  virtual Step beforeFrame() = 0;
};

class FrameDriver {
 public:
  /// `view` and `source` are not owned and may be null (headless; nothing before the frames).
  FrameDriver(Game& game, const FrameClock& clock, FrameView* view, const FrameStop& stop,
              FrameSource* source = nullptr);

  /// Runs one frame unless the run is over or the source is done: the source is asked first, then
  /// the stop signal, the game's quit request (before the frame and again after the view's events)
  /// and the count are looked at, and a run found over ends in order. Returns whether the frame ran.
  /// A page's animation frame calls this once each.
  bool frame();
  /// Frames until the run is over or the source is done.
  void run();
  /// Whether a frame may run now: false, after ending the run in order, when it is over.
  bool mayRun();
  /// Ends the run in order: the game quits (every behaviour hears of it, the stored settings are
  /// saved) and no frame runs after. Once only; dropping the driver without it leaves the game as a
  /// kill would.
  void end();

  /// Paces frames to the wall clock from now on (the next one is due a period from now when this
  /// turns pacing on), or no longer.
  void setPaced(bool paced);
  bool paced() const { return clock_.paced; }

  /// The signal that ended the run, or 0.
  int stoppedBy() const { return stoppedBy_; }
  /// Frames run so far.
  std::int64_t frames() const { return frames_; }

 private:
  // The source's turn, then mayRun(): the frame's step, or none when it does not run.
  std::optional<double> ready();
  double clockStep();

  Game& game_;
  FrameClock clock_;
  FrameView* view_;
  FrameStop stop_;
  FrameSource* source_;
  FramePacer pacer_;
  std::chrono::steady_clock::time_point last_;  // the start of the last real-time frame
  std::int64_t frames_ = 0;
  bool ended_ = false;
  int stoppedBy_ = 0;
};

/// "SIGTERM", "SIGINT", or "signal N": how a stop request is named in the log and on the console.
std::string signalName(int signal);

}  // namespace lh
