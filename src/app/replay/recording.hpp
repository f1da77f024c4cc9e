// A run's recording: everything that came from outside, enough for a replay to play the run again exactly.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/sim/sim_decisions.hpp"
#include "platform/engine/log.hpp"
#include "platform/input/input.hpp"
#include "platform/net/http_client.hpp"
#include "platform/store/prefs_values.hpp"

namespace lh {

/// A recording that cannot be read: not JSON, cut short, another format or version, or a member
/// missing or of the wrong form. The message says where.
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An app lifecycle call as the front end made it: the engine's pause or focus, or the ad networks told
/// the app left (false) or came back to (true) the foreground.
struct RecordedAppEvent {
  enum class Kind { Pause, Focus, Foreground };
  Kind kind = Kind::Pause;
  bool on = false;
  bool operator==(const RecordedAppEvent&) const = default;
};

/// What came from outside before one frame, and the frame's time step.
struct RecordedFrame {
  /// Real seconds the frame was stepped by (uneven with the window).
  double seconds = 0.0;
  /// App lifecycle calls since the last frame, in order.
  std::vector<RecordedAppEvent> appEvents;
  /// Stored settings written from outside the frames (a scenario's `set`): a value, or null for a deletion.
  std::map<std::string, std::optional<std::int32_t>> prefs;
  /// Paths of the buttons pressed down and let go since the last frame.
  std::vector<std::string> held;
  std::vector<std::string> released;
  /// The members of the input model that changed since the last frame ended (see inputChanges); null
  /// when none did, which holds no memory of its own (a long recording has many such frames).
  nlohmann::json input;
  /// Paths of the buttons whose clicks were queued for this frame, in order.
  std::vector<std::string> clicks;
};

struct Recording {
  static constexpr int kVersion = 1;
  /// The program version that recorded it.
  std::string program;
  /// The run's random seed, for runs that have one; 0 otherwise.
  std::uint64_t seed = 0;
  /// The settings file's text.
  std::string settings;
  /// The stored settings and the input model when recording began.
  PrefsValues initialPrefs;
  InputState initialInput;
  /// A deque: a long recording grows without copying all its frames again.
  std::deque<RecordedFrame> frames;
  /// The simulated networks' decisions by request number.
  std::map<std::uint64_t, SimDecision> decisions;
  /// Finished HTTP requests by request number (the ad configuration fetched at launch among them).
  std::map<std::uint64_t, HttpExchange> http;
  /// App lifecycle calls after the last frame, and whether the run had quit when it was written.
  std::vector<RecordedAppEvent> finalAppEvents;
  bool quit = false;
  /// The stored settings and the game's log lines (from when recording began) when it was written.
  PrefsValues finalPrefs;
  std::vector<LogLine> log;
};

/// The members of `now` that differ from `before`, by name: "mobile", "touches", "mouse", "mouseSeen",
/// "mouseAxes", "buttons", "gui" and each driving axis's word ("throttle", "brake", "steer").
nlohmann::json inputChanges(const InputState& before, const InputState& now);
/// `state` with `changes` (from inputChanges) applied. Throws RecordingError for a malformed member.
InputState withInputChanges(InputState state, const nlohmann::json& changes);

/// JSON text, one frame a line.
std::string recordingText(const Recording& recording);
/// Throws RecordingError.
Recording parseRecording(std::string_view document);

/// Throws std::runtime_error naming the file when it cannot be written.
void writeRecording(const Recording& recording, const std::filesystem::path& file);
/// Throws RecordingError naming the file when it cannot be read or parsed.
Recording readRecording(const std::filesystem::path& file);

/// A recording file for a replay: read and checked whole at the start, and each frame read again from
/// the file's text when it is played, so that only the text and where each frame stands in it are held,
/// however many frames it has.
class RecordingFile {
 public:
  /// Throws RecordingError naming the file when it cannot be read or parsed.
  explicit RecordingFile(const std::filesystem::path& file);
  /// Everything but the frames.
  const Recording& recording() const { return recording_; }
  std::size_t frameCount() const { return frames_.size(); }
  /// Frame `index` (from 0, below frameCount()).
  RecordedFrame frame(std::size_t index) const;

 private:
  // Where a frame stands in the text: a recording is far below 4 GiB, and a long one has many frames.
  struct Span {
    std::uint32_t begin = 0;
    std::uint32_t size = 0;
  };
  std::string text_;
  Recording recording_;
  std::vector<Span> frames_;
};

}  // namespace lh
