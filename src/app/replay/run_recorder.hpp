// Records a run as it goes: each frame's time step and outside input, the ad decisions, the HTTP replies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace lh {

class Game;
struct Recording;

/// Attach before the game's start(); the recording begins there (the stored settings and the input
/// model as they are then). Watches the engine's frames, app events and queued clicks, the buttons
/// held down, the stored settings written between frames, the simulated networks' decisions and the
/// HTTP client's replies. The recorder may go before or after the game; once either is gone
/// nothing more is recorded.
class RunRecorder {
 public:
  /// `seed` is kept in the recording as it is, for runs that have a random source (0: none).
  /// Throws std::logic_error once the game has run a frame.
  explicit RunRecorder(Game& game, std::uint64_t seed = 0);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  /// The recording so far, ending now: the stored values and the log as they are at this moment.
  /// The game must still exist.
  Recording recording() const;
  /// Writes recording() to `file`; throws std::runtime_error when it cannot. Callable at any time
  /// (a failing check writes the session so far), as often as wanted.
  void write(const std::filesystem::path& file) const;

  /// Whether a log line comes from the window's front end (the picture, sound, controllers, a
  /// signal), which a headless replay does not write: such lines are left out of recordings.
  static bool frontEndLine(const std::string& text);

 private:
  struct State;
  Game& game_;
  std::shared_ptr<State> state_;
};

}  // namespace lh
