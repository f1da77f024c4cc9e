// The replay: a headless game fed the recorded frames, then the stored values and log compared.
#include "app/replay/replay_run.hpp"

#include <stdlib.h>

#include <fstream>
#include <optional>
#include <set>

#include "app/frame_driver.hpp"
#include "app/game.hpp"
#include "app/replay/run_recorder.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

// A folder of its own under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  // mkdtemp writes the final name over the six X's in place, so it needs a buffer it may change.
  // When it fails the constructor throws, the destructor never runs, and there is no folder to
  // remove.
  TempFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "longhaul-replay-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder for the replay");
    path_ = name;
  }
  ~TempFolder() {
    // With an error_code remove_all reports failure instead of throwing a filesystem error out of
    // a destructor; a folder that cannot be removed stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, under the object still using it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Null both when nothing stands at the path and when the object there has no Button. feed() skips
// such a path, so a missing button shows only through what the comparison at the end finds.
Button* buttonAt(Engine& engine, const std::string& path) {
  GameObject* object = engine.find(path);
  return object ? object->getComponent<Button>() : nullptr;
}

void apply(Game& game, const RecordedAppEvent& event) {
  switch (event.kind) {
    case RecordedAppEvent::Kind::Pause:
      game.appPause(event.on);
      break;
    case RecordedAppEvent::Kind::Focus:
      game.appFocus(event.on);
      break;
    case RecordedAppEvent::Kind::Foreground:
      game.adSim().setAppForeground(event.on);
      break;
  }
}

// A recorded frame keeps each kind of input in its own list, so the recorded order holds within a
// list; between the kinds, the order is the one written here.
void feed(Game& game, const RecordedFrame& frame) {
  Engine& engine = game.engine();
  for (const RecordedAppEvent& event : frame.appEvents) apply(game, event);
  for (const auto& [key, value] : frame.prefs) {
    // A value of 0 is still a value and is stored; only an empty optional deletes the key.
    if (value) {
      game.prefs().setInt(key, *value);
    } else {
      game.prefs().deleteKey(key);
    }
  }
  for (const std::string& path : frame.held)
    if (Button* button = buttonAt(engine, path)) button->setHeld(true);
  for (const std::string& path : frame.released)
    if (Button* button = buttonAt(engine, path)) button->setHeld(false);
  // The recorded input holds just the members that changed since the last frame ended, so it is
  // laid over the state the replay's own last frame left. Null means no change.
  if (!frame.input.is_null()) engine.input().restore(withInputChanges(engine.input().state(), frame.input));
  for (const std::string& path : frame.clicks)
    if (Button* button = buttonAt(engine, path)) button->queueClick();
}

std::string describe(const SimDecision& d) {
  const std::string_view type = d.type == SimDecision::Type::Init   ? "initialisation"
                                : d.type == SimDecision::Type::Load ? "load"
                                                                    : "show";
  // An initialisation concerns a network as a whole, so the kind of ad is left out of its text.
  return std::string(type) + " on " + std::string(adNetworkName(d.network)) +
         (d.type == SimDecision::Type::Init ? "" : " of " + std::string(adKindName(d.kind)));
}

// The networks take the recorded decisions; a request the recording has as something else is logged
// and left to the profile.
void takeRecordedDecisions(Game& game, const Recording& recording) {
  // The hook keeps references to the recording and the log, so both must live as long as the game
  // may ask for decisions. In replayFrames the recording belongs to the caller and outlives the
  // game.
  game.adSim().decisionHooks().source = [&recording, &log = game.engine().log()](
                                            std::uint64_t request,
                                            const SimDecision& proposed) -> std::optional<SimDecision> {
    const auto found = recording.decisions.find(request);
    if (found == recording.decisions.end()) return std::nullopt;
    const SimDecision& recorded = found->second;
    // Only what was asked for is compared, not the outcome or the length: those are what the
    // recorded decision is there to supply. The warning goes to the game's own log.
    if (recorded.type != proposed.type || recorded.network != proposed.network ||
        recorded.kind != proposed.kind) {
      log.warning("replay: ad request " + std::to_string(request) + " is a " + describe(proposed) +
                  ", recorded as a " + describe(recorded));
      return std::nullopt;
    }
    return recorded;
  };
}

std::string valueText(const PrefsValues& values, const std::string& key) {
  const auto found = values.find(key);
  return found == values.end() ? "absent" : std::to_string(found->second);
}

// Gathers the keys of both sides, so a key found on one side only is noticed too. The set is
// sorted, so the first difference is the first by name, not by time. With Coins 1000 recorded and
// no such key replayed: "stored value Coins: recorded 1000, replayed absent".
std::string prefsDifference(const PrefsValues& recorded, const PrefsValues& replayed) {
  std::set<std::string> keys;
  for (const auto& [key, value] : recorded) keys.insert(key);
  for (const auto& [key, value] : replayed) keys.insert(key);
  for (const std::string& key : keys) {
    const std::string was = valueText(recorded, key);
    const std::string now = valueText(replayed, key);
    if (was != now) return "stored value " + key + ": recorded " + was + ", replayed " + now;
  }
  return "";
}

std::string lineText(const LogLine& line) {
  return "\"[" + std::string(logLevelName(line.level)) + "] " + line.text + "\"";
}

std::string logDifference(const std::vector<LogLine>& recorded, const std::vector<LogLine>& replayed) {
  const std::size_t common = std::min(recorded.size(), replayed.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (recorded[i].level != replayed[i].level || recorded[i].text != replayed[i].text)
      return "log line " + std::to_string(i + 1) + ": recorded " + lineText(recorded[i]) + ", replayed " +
             lineText(replayed[i]);
  }
  if (recorded.size() > common)
    return "log line " + std::to_string(common + 1) + ": recorded " + lineText(recorded[common]) +
           ", the replay logged no more";
  if (replayed.size() > common)
    return "log line " + std::to_string(common + 1) + ": the recording ends, replayed " +
           lineText(replayed[common]);
  return "";
}

// The next recorded frame, or null after the last; it lasts until the next call.
using NextFrame = std::function<const RecordedFrame*()>;

// The recorded frames as the frame driver's source: before each frame, what came from outside before
// it; the frame steps the game by its own recorded length.
class ReplaySource : public FrameSource {
 public:
  ReplaySource(Game& game, NextFrame next, const std::atomic<int>* stop)
      : game_(game), next_(std::move(next)), driver_(game, {}, nullptr, {stop, {}}, this) {}

  // The end of the frames is checked first, so the driver is not asked for leave when nothing is
  // left to run. The input is fed before the step is returned, so it is in place when the frame
  // runs.
  Step beforeFrame() override {
    const RecordedFrame* frame = next_();
    if (!frame || !driver_.mayRun()) return Step::finished();
    feed(game_, *frame);
    return Step::frameOf(frame->seconds);
  }
  FrameDriver& driver() { return driver_; }

 private:
  Game& game_;
  NextFrame next_;
  FrameDriver driver_;
};

ReplayResult replayFrames(const Recording& recording, NextFrame next, const ReplayOptions& options) {
  // Declared before the game, so it is destroyed after it: the folder outlasts everything the game
  // keeps there.
  TempFolder temp;
  const std::filesystem::path settingsFile = temp.path() / "settings.json";
  {
    std::ofstream out(settingsFile, std::ios::binary);
    out << recording.settings;
    // Writes are buffered, so a failure may show only at the flush. The block then closes the file
    // before the game is built from it.
    if (!out.flush())
      throw std::runtime_error("cannot write the replay's settings to " + settingsFile.string());
  }
  GameOptions gameOptions;
  gameOptions.dataDir = options.dataDir.empty() ? temp.path() / "data" : options.dataDir;
  gameOptions.settingsFile = settingsFile;
  gameOptions.logToStderr = options.logToStderr;
  gameOptions.verbose = options.verbose;
  gameOptions.captureLog = false;
  Game game(gameOptions);

  // Stored values, input, decisions and replies are all in place before start(), because
  // RunRecorder took its starting values before the game's first frame and launch already makes
  // requests.
  for (const auto& [key, value] : recording.initialPrefs) game.prefs().setInt(key, value);
  game.prefs().save();
  game.engine().input().restore(recording.initialInput);
  takeRecordedDecisions(game, recording);
  game.http().serveRecorded(recording.http);
  auto log = std::make_shared<CaptureSink>();
  // Attached after the set-up above, so lines logged while the game is built are not compared.
  game.engine().log().addSink(log);

  game.start();
  // The driver looks at the stop signal before each frame.
  ReplaySource source(game, std::move(next), options.stop);
  source.driver().run();
  ReplayResult result;
  result.frames = source.driver().frames();
  // After an early stop the remaining frames were not played, so a comparison would report false
  // differences. The difference stays empty, which is why matched() also looks at stoppedBy.
  if ((result.stoppedBy = source.driver().stoppedBy()) != 0) return result;
  for (const RecordedAppEvent& event : recording.finalAppEvents) apply(game, event);
  if (recording.quit) game.quit();

  std::vector<LogLine> lines;
  for (LogLine& line : log->lines())
    if (!RunRecorder::frontEndLine(line.text)) lines.push_back(std::move(line));
  // Stored values come first, and the log is compared only when they agree. Both are done before
  // inspect, so nothing it does to the game can change the result.
  result.difference = prefsDifference(recording.finalPrefs, game.prefs().snapshot());
  if (result.difference.empty()) result.difference = logDifference(recording.log, lines);
  if (options.inspect) options.inspect(game);
  // For a run that had not quit, quitting only now keeps whatever the quit logs or stores out of
  // the comparison.
  game.quit();
  return result;
}

}  // namespace

ReplayResult replayRecording(const Recording& recording, const ReplayOptions& options) {
  // The iterator moves on after its frame's address is taken. The pointer stays good because the
  // recording is not changed during the replay.
  auto at = recording.frames.begin();
  return replayFrames(
      recording, [&]() -> const RecordedFrame* { return at == recording.frames.end() ? nullptr : &*at++; },
      options);
}

ReplayResult replayRecording(const RecordingFile& file, const ReplayOptions& options) {
  std::size_t next = 0;
  // One frame is reused for every call, so a long file never has more than one parsed frame held
  // here. The next call overwrites it.
  RecordedFrame frame;
  return replayFrames(
      file.recording(),
      [&]() -> const RecordedFrame* {
        if (next == file.frameCount()) return nullptr;
        frame = file.frame(next++);
        return &frame;
      },
      options);
}

}  // namespace lh
