// Plays a recording back headless and compares where it ends with where the recorded run ended.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/replay/recording.hpp"

namespace lh {

class Game;

struct ReplayOptions {
  /// Where the stored settings live; empty: a fresh temporary folder, removed afterwards. Either way
  /// the recorded starting values are written into the store before the first frame.
  std::filesystem::path dataDir;
  /// The replay's own log lines on stderr (info and up; with `verbose`, debug too).
  bool logToStderr = false;
  bool verbose = false;
  /// Holds a signal number once a signal asks the replay to stop; looked at before every frame.
  const std::atomic<int>* stop = nullptr;
  /// Runs once the comparison is made, before the game goes (a test reads where the truck ended).
  std::function<void(Game&)> inspect;
};

struct ReplayResult {
  std::int64_t frames = 0;
  /// The first difference found ("stored value Coins: recorded 1000, replayed 0", "log line 12: ..."),
  /// or empty when the replay ended where the recording did.
  std::string difference;
  /// The signal that stopped the replay before its last frame (nothing was compared then), or 0.
  int stoppedBy = 0;
  bool matched() const { return difference.empty() && stoppedBy == 0; }
};

/// Runs the recorded frames on a headless game built from the recorded settings: before each frame,
/// its app events, stored settings, held buttons, input model and clicks; the networks take the
/// recorded decisions and the HTTP client serves the recorded replies. Then the recorded app events
/// after the last frame and, if the run had quit, the quit; then the stored values and the log are
/// compared. A stop request ends it after the frame under way, the game quit in order, with nothing
/// compared. Throws SettingsError when the recorded settings do not load.
ReplayResult replayRecording(const Recording& recording, const ReplayOptions& options);
/// The same with a file's recording, each frame read as it is played.
ReplayResult replayRecording(const RecordingFile& file, const ReplayOptions& options);

}  // namespace lh
