// The longhaul program: command line, then the window (or headless without a display), a counted run
// or a scenario.
#include <CLI/CLI.hpp>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <variant>

#include "app/game.hpp"
#include "app/headless_loop.hpp"
#include "app/monkey/simulate_command.hpp"
#include "app/replay/recording.hpp"
#include "app/replay/replay_run.hpp"
#include "app/replay/run_recorder.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "app/window_run.hpp"
#include "platform/base/decimal_text.hpp"
#include "platform/base/output_file.hpp"
#include "platform/net/http_client.hpp"
#include "platform/settings/settings.hpp"
#include "platform/store/prefs.hpp"

namespace {

// The signal that asked the run to stop; the frame loops look at it before every frame.
std::atomic<int> stopSignal{0};

extern "C" void onSignal(int signal) { stopSignal.store(signal); }

// SIGINT and SIGTERM stop the run in order at the end of its frame. The handler is used once: a
// second signal ends the program at once, for when the orderly quit itself cannot finish.
void handleStopSignals() {
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// The exit code of a run that a signal stopped, as shells report it.
int stoppedExitCode(int signal) { return 128 + signal; }

// CLI11's check with its name left out of the help, where the option already shows FILE.
CLI::Validator existingFile() {
  CLI::Validator check = CLI::ExistingFile;
  check.description("");
  return check;
}

CLI::Validator wholeNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::int64_t value = 0;
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || stop != end || value < 0) return "must be a whole number, 0 or more";
        return "";
      },
      "");
}

CLI::Validator frameRate() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        if (!lh::readDecimal(text, value) || !(value >= 1 && value <= 1000))
          return "must be a number from 1 to 1000";
        return "";
      },
      "");
}

// "1280x720": two whole numbers from 320 to 7680.
CLI::Validator windowSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const auto x = text.find('x');
        int w = 0;
        int h = 0;
        const char* begin = text.data();
        const char* end = begin + text.size();
        const bool ok = x != std::string::npos && std::from_chars(begin, begin + x, w).ptr == begin + x &&
                        std::from_chars(begin + x + 1, end, h).ptr == end && w >= 320 && w <= 7680 &&
                        h >= 240 && h <= 4320;
        return ok ? "" : "must be WIDTHxHEIGHT, from 320x240 to 7680x4320";
      },
      "");
}

// Why `file` cannot take the run's recording: a folder, a special file, or a file the run itself reads
// or writes; empty when it can.
std::string recordTargetProblem(const std::filesystem::path& file, lh::Game& game,
                                const lh::GameOptions& options, const std::string& script,
                                const std::string& screenshot) {
  const std::filesystem::path store = game.prefs().file();
  std::vector<lh::NamedFile> taken{
      {"the stored settings", store},
      {"the settings file",
       options.settingsFile.empty() ? lh::defaultAssetsDir() / "settings.json" : options.settingsFile},
      {"the ad configuration document", lh::fileAddressPath(game.settings().jsonLink)},
      {"the scenario script", script},
      {"the screenshot", screenshot}};
  // SQLite's files beside the store, and the lock that keeps a second copy off it.
  if (!store.empty())
    for (const char* side : {"-wal", "-shm", "-journal", ".lock"})
      taken.push_back({"the stored settings' " + std::string(side + 1) + " file", store.string() + side});
  return lh::outputFileProblem(file, taken);
}

// What the command line asks for.
struct CommandLine {
  lh::GameOptions options;
  lh::SimulateCommand simulate;
  bool simulating = false;
  std::optional<std::int64_t> frames;
  double fps = 60.0;
  bool realTime = false;
  bool headless = false;
  bool fullscreen = false;
  bool frameReport = false;
  std::string window, quality, screenshot, script, recordFile, replayFile;
  char** argv = nullptr;  // as given, for a window run handed over to the window program
};

// Reads the command line into `line`; an exit code when the program ends here (help, version, an
// option it refuses).
std::optional<int> parse(int argc, char** argv, CommandLine& line) {
  CLI::App app{"Longhaul: a landscape truck-driving game"};
  app.set_version_flag("--version", std::string("longhaul ") + LONGHAUL_VERSION);
  app.add_option("--data-dir", line.options.dataDir,
                 "Folder of the stored settings (default: the user's data folder)")
      ->type_name("DIR");
  app.add_option("--settings", line.options.settingsFile,
                 "Settings file (default: the shipped assets/settings.json)")
      ->type_name("FILE")
      ->check(existingFile());
  app.add_flag("--headless", line.headless,
               "Run without a window (also what happens when there is no display)");
  app.add_option("--window", line.window, "Window size in pixels (default 1280x720)")
      ->type_name("WxH")
      ->check(windowSize());
  app.add_flag("--fullscreen", line.fullscreen, "Fill the screen");
  app.add_option("--quality", line.quality,
                 "Picture quality: high (shadows), medium (none), low (none, the 3D view at half "
                 "resolution, scaled up smoothly) or lowest (as low, scaled up pixel by pixel); default: "
                 "chosen from the frame times")
      ->type_name("lowest|low|medium|high")
      ->check(CLI::IsMember({"lowest", "low", "medium", "high"}));
  app.add_option("--screenshot", line.screenshot, "Write the last of --frames N frames to FILE as a PNG")
      ->type_name("FILE");
  app.add_flag("--frame-report", line.frameReport,
               "Print frame-time percentiles and peak memory at exit (with the window)");
  app.add_flag("--verbose", line.options.verbose,
               "Also print debug lines (the simulated ad networks' events)");
  auto* framesOption = app.add_option("--frames", line.frames,
                                      "Stop after N frames (a whole number, 0 or more; not with --script)")
                           ->type_name("N")
                           ->check(wholeNumber());
  app.add_option("--fps", line.fps, "Frames per second, from 1 to 1000 (default 60)")
      ->type_name("N")
      ->check(frameRate());
  app.add_flag("--realtime", line.realTime, "Pace --frames and --script runs to the wall clock at --fps");
  app.add_option("--script", line.script, "Run a scenario script (in the window unless --headless)")
      ->type_name("FILE")
      ->check(existingFile());
  app.add_option("--record", line.recordFile,
                 "Record the run to FILE (in any mode), for --replay to play it again exactly")
      ->type_name("FILE");
  auto* replayOption =
      app.add_option("--replay", line.replayFile,
                     "Play a recorded run back headless (in a fresh temporary data folder unless --data-dir "
                     "is given) and compare its stored values and log with the recording's")
          ->type_name("FILE");
  replayOption->excludes(framesOption)->excludes("--script")->excludes("--record")->excludes("--settings");
  lh::addSimulateCommand(app, line.simulate);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  line.simulating = line.simulate.command->parsed();
  line.simulate.command = nullptr;  // goes with `app`
  return std::nullopt;
}

// What the program does with the command line.
enum class Plan { Simulate, Replay, Play };

// The plan, or the exit code of a combination of options that cannot run.
std::variant<Plan, int> plan(const CommandLine& line) {
  if (line.simulating) return Plan::Simulate;
  if (!line.script.empty() && line.frames) {
    std::cerr << "longhaul: --frames cannot be used with --script: a script runs the frames it asks for "
                 "(frames N, wait SECONDS)\n";
    return 2;
  }
  if (!line.screenshot.empty() && !line.frames) {
    std::cerr << "longhaul: --screenshot needs --frames N: the PNG shows frame N (in a script, use the "
                 "screenshot command)\n";
    return 2;
  }
  return line.replayFile.empty() ? Plan::Play : Plan::Replay;
}

int simulate(CommandLine& line) {
  line.simulate.options.stop = &stopSignal;
  try {
    return lh::runSimulate(line.simulate, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "longhaul: " << e.what() << "\n";
    return 1;
  }
}

// --replay FILE: 0 when the replay ends where the recording did, 1 when it differs, 2 for a
// recording that cannot be read.
int replay(const std::string& file, const lh::GameOptions& options) {
  // Only the file's text is held; the frames are read again one at a time as they are played.
  std::optional<lh::RecordingFile> read;
  try {
    read.emplace(file);
  } catch (const lh::RecordingError& e) {
    std::cerr << "longhaul: " << e.what() << "\n";
    return 2;
  } catch (const std::bad_alloc&) {
    std::cerr << "longhaul: recording " << file << ": too large for this machine's memory\n";
    return 2;
  }
  const lh::Recording& recording = read->recording();
  if (recording.program != LONGHAUL_VERSION)
    std::cerr << "longhaul: the recording was made by longhaul " << recording.program << ", this is "
              << LONGHAUL_VERSION << "\n";
  lh::ReplayOptions replay;
  replay.dataDir = options.dataDir;
  replay.logToStderr = true;
  replay.verbose = options.verbose;
  replay.stop = &stopSignal;
  try {
    const lh::ReplayResult result = lh::replayRecording(*read, replay);
    if (result.stoppedBy) {
      std::cout << "replay stopped by " << lh::signalName(result.stoppedBy) << " after " << result.frames
                << " of " << read->frameCount() << " frames\n";
      return stoppedExitCode(result.stoppedBy);
    }
    if (!result.matched()) {
      std::cout << "replay differs after " << result.frames << " frames: " << result.difference << "\n";
      return 1;
    }
    std::cout << "replay matched: " << result.frames << " frames\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "longhaul: replay of " << file << ": " << e.what() << "\n";
    return 2;
  }
}

// A game run: the window when there is a display (else headless), the game, the recording; then a
// script, or frames until a count, a quit or a signal.
class GameRun {
 public:
  explicit GameRun(CommandLine& line) : line_(line) {}

  int run() {
    // A malformed script is reported before the store is opened or anything runs.
    const auto commands =
        line_.script.empty() ? std::vector<lh::ScenarioCommand>{} : lh::loadScenario(line_.script);
    if (!line_.headless) openWindow();
    if (!noDisplay_.empty() && !line_.screenshot.empty()) {
      std::cerr << "longhaul: --screenshot needs a display: " << noDisplay_ << "\n";
      return 1;
    }
    if (const std::optional<int> failed = makeGame()) return *failed;
    if (!noDisplay_.empty()) game_->engine().log().info("no display (" + noDisplay_ + "); running headless");
    game_->start();
    started_ = true;
    return line_.script.empty() ? runFrames() : runScript(commands);
  }

 private:
  void openWindow() {
    lh::WindowRequest request;
    request.size = line_.window;
    request.fullscreen = line_.fullscreen;
    request.quality = line_.quality;
    request.frames = line_.frames;
    request.screenshot = line_.screenshot;
    request.frameReport = line_.frameReport;
    // As the window closing: the game quits in order and the recording is written; then the process
    // ends at once, since the window can no longer be taken down through a dead connection.
    auto opened = lh::openWindowRun(request, line_.argv, [this] {
      // Nothing has run yet: nothing to save or record.
      if (!started_) {
        std::cerr << "longhaul: the display went away before the game started\n";
        std::_Exit(1);
      }
      game_->engine().log().info("window: the display went away: quitting in order");
      game_->quit();
      int code = 0;
      if (!line_.script.empty()) {
        std::cout << "scenario stopped: the display went away\n";
        code = 1;
      }
      code = finish(code);
      std::cout.flush();
      std::cerr.flush();
      std::_Exit(code);
    });
    if (auto* none = std::get_if<std::string>(&opened))
      noDisplay_ = *none;
    else
      window_ = std::move(std::get<std::unique_ptr<lh::WindowRun>>(opened));
  }

  // The game, its recorder and the window's front end; an exit code when they cannot be made.
  std::optional<int> makeGame() {
    lh::GameOptions& options = line_.options;
    options.captureLog = !line_.script.empty();
    options.headless = !window_;
    if (window_)
      options.makePresenter = [this](lh::Engine& engine) { return window_->makePresenter(engine); };
    try {
      game_ = std::make_unique<lh::Game>(options);
      // Written when the run ends, however it ends (the display may go away while the window's
      // drawing is still being built).
      if (!line_.recordFile.empty()) recorder_.emplace(*game_);
      if (window_) window_->attach(*game_);
    } catch (const std::exception& e) {
      std::cerr << "longhaul: " << e.what() << "\n";
      return 1;
    }
    if (!line_.recordFile.empty()) {
      if (const std::string problem =
              recordTargetProblem(line_.recordFile, *game_, options, line_.script, line_.screenshot);
          !problem.empty()) {
        std::cerr << "longhaul: --record " << line_.recordFile << ": " << problem << "; nothing was run\n";
        return 2;
      }
    }
    return std::nullopt;
  }

  int runScript(const std::vector<lh::ScenarioCommand>& commands) {
    lh::ScenarioOptions scenario;
    scenario.fps = line_.fps;
    scenario.realTime = line_.realTime;
    if (window_) scenario.view = window_->scenarioView();
    lh::ScenarioRunner runner(*game_, scenario, std::cout, stopSignal);
    const int failures = runner.run(commands);
    runner.quit();
    if (line_.frameReport && window_) std::cout << window_->frameReport() << "\n";
    if (const int signal = runner.stoppedBy()) {
      std::cout << "scenario stopped by " << lh::signalName(signal) << "\n";
      return finish(stoppedExitCode(signal));
    }
    std::cout << (failures == 0 ? "scenario passed\n"
                                : "scenario failed: " + std::to_string(failures) + " failure(s)\n");
    return finish(failures == 0 ? 0 : 1);
  }

  int runFrames() {
    int signal = 0;
    if (window_) {
      try {
        signal = window_->runFrames(*game_, stopSignal);
      } catch (const std::runtime_error&) {
        finish(1);
        throw;
      }
    } else {
      lh::HeadlessOptions headless;
      headless.fps = line_.fps;
      // Counted runs keep the game's own clock only, unless asked to keep to the wall clock too.
      if (line_.frames) {
        headless.frames = line_.frames;
        headless.realTime = line_.realTime;
      }
      signal = lh::runHeadless(*game_, headless, stopSignal);
    }
    return finish(signal ? stoppedExitCode(signal) : 0);
  }

  // Writes the recording, when the run makes one; the exit code, 1 in place of 0 when it cannot.
  int finish(int code) {
    if (!recorder_) return code;
    try {
      recorder_->write(line_.recordFile);
    } catch (const std::runtime_error& e) {
      std::cerr << "longhaul: " << e.what() << "\n";
      return code == 0 ? 1 : code;
    }
    std::cout << "recording written: " << line_.recordFile << "\n";
    return code;
  }

  CommandLine& line_;
  // The game goes after the window front end that draws it: declared first, it is destroyed last.
  std::unique_ptr<lh::Game> game_;
  std::optional<lh::RunRecorder> recorder_;
  std::unique_ptr<lh::WindowRun> window_;
  std::string noDisplay_;  // why there is no window, when the run wanted one
  bool started_ = false;
};

int play(CommandLine& line) {
  try {
    return GameRun(line).run();
  } catch (const lh::ScenarioError& e) {
    std::cerr << "longhaul: " << e.what() << "\n";
    return 1;
  } catch (const std::runtime_error& e) {
    // A screenshot that could not be written, after the game has quit in order.
    std::cerr << "longhaul: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  line.argv = argv;
  if (const std::optional<int> exit = parse(argc, argv, line)) return *exit;
  handleStopSignals();
  const std::variant<Plan, int> chosen = plan(line);
  if (const int* refused = std::get_if<int>(&chosen)) return *refused;
  switch (std::get<Plan>(chosen)) {
    case Plan::Simulate:
      return simulate(line);
    case Plan::Replay:
      return replay(line.replayFile, line.options);
    case Plan::Play:
      return play(line);
  }
  return 1;
}
