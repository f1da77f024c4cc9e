// The longhaul program: command line, then the window (or headless without a display), a counted run
// or a scenario.
#include <CLI/CLI.hpp>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/desktop_loop.hpp"
#include "app/game.hpp"
#include "app/headless_loop.hpp"
#include "app/monkey/simulate_command.hpp"
#include "app/replay/replay_run.hpp"
#include "app/replay/run_recorder.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "desktop/ads/overlay_ad_presenter.hpp"
#include "desktop/desktop_front_end.hpp"
#include "desktop/window/window.hpp"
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
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || stop != end || !(value >= 1 && value <= 1000))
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

lh::WindowOptions parseWindowSize(const std::string& text, bool fullscreen) {
  lh::WindowOptions window;
  if (!text.empty()) {
    const auto x = text.find('x');
    window.width = std::stoi(text.substr(0, x));
    window.height = std::stoi(text.substr(x + 1));
  }
  window.fullscreen = fullscreen;
  return window;
}

// What the window adds to a run; all unset when there is none.
struct Desktop {
  std::unique_ptr<lh::Window> window;
  lh::OverlayAdPresenter* presenter = nullptr;  // owned by the game
  std::unique_ptr<lh::DesktopFrontEnd> frontEnd;
};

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
    const lh::ReplayResult result = lh::replayRecording(
        recording, [&read](const auto& play) { read->frames(play); }, replay);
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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Longhaul: a landscape truck-driving game"};
  app.set_version_flag("--version", std::string("longhaul ") + LONGHAUL_VERSION);
  lh::GameOptions options;
  lh::HeadlessOptions headless;
  std::int64_t frames = -1;
  std::string script;
  bool headlessFlag = false;
  bool realTime = false;
  app.add_option("--data-dir", options.dataDir,
                 "Folder of the stored settings (default: the user's data folder)")
      ->type_name("DIR");
  app.add_option("--settings", options.settingsFile,
                 "Settings file (default: the shipped assets/settings.json)")
      ->type_name("FILE")
      ->check(existingFile());
  std::string windowText;
  std::string qualityText;
  std::string screenshot;
  bool fullscreen = false;
  bool frameReport = false;
  app.add_flag("--headless", headlessFlag,
               "Run without a window (also what happens when there is no display)");
  app.add_option("--window", windowText, "Window size in pixels (default 1280x720)")
      ->type_name("WxH")
      ->check(windowSize());
  app.add_flag("--fullscreen", fullscreen, "Fill the screen");
  app.add_option("--quality", qualityText,
                 "Picture quality: high (shadows), medium (none) or low (none, the 3D view at half "
                 "resolution); default: high, one step lower each time the frames run slow")
      ->type_name("low|medium|high")
      ->check(CLI::IsMember({"low", "medium", "high"}));
  app.add_option("--screenshot", screenshot, "Write the last of --frames N frames to FILE as a PNG")
      ->type_name("FILE");
  app.add_flag("--frame-report", frameReport,
               "Print frame-time percentiles and peak memory at exit (with the window)");
  app.add_flag("--verbose", options.verbose, "Also print debug lines (the simulated ad networks' events)");
  auto* framesOption =
      app.add_option("--frames", frames, "Stop after N frames (a whole number, 0 or more; not with --script)")
          ->type_name("N")
          ->check(wholeNumber());
  app.add_option("--fps", headless.fps, "Frames per second, from 1 to 1000 (default 60)")
      ->type_name("N")
      ->check(frameRate());
  app.add_flag("--realtime", realTime, "Pace --frames and --script runs to the wall clock at --fps");
  app.add_option("--script", script, "Run a scenario script (in the window unless --headless)")
      ->type_name("FILE")
      ->check(existingFile());
  std::string recordFile;
  std::string replayFile;
  app.add_option("--record", recordFile,
                 "Record the run to FILE (in any mode), for --replay to play it again exactly")
      ->type_name("FILE");
  auto* replayOption =
      app.add_option("--replay", replayFile,
                     "Play a recorded run back headless (in a fresh temporary data folder unless --data-dir "
                     "is given) and compare its stored values and log with the recording's")
          ->type_name("FILE");
  replayOption->excludes(framesOption)->excludes("--script")->excludes("--record")->excludes("--settings");
  lh::SimulateCommand simulate;
  lh::addSimulateCommand(app, simulate);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  handleStopSignals();
  if (simulate.command->parsed()) {
    simulate.options.stop = &stopSignal;
    try {
      return lh::runSimulate(simulate, std::cout, std::cerr);
    } catch (const std::exception& e) {
      std::cerr << "longhaul: " << e.what() << "\n";
      return 1;
    }
  }
  if (!script.empty() && framesOption->count() > 0) {
    std::cerr << "longhaul: --frames cannot be used with --script: a script runs the frames it asks for "
                 "(frames N, wait SECONDS)\n";
    return 2;
  }
  if (!screenshot.empty() && framesOption->count() == 0) {
    std::cerr << "longhaul: --screenshot needs --frames N: the PNG shows frame N (in a script, use the "
                 "screenshot command)\n";
    return 2;
  }

  if (!replayFile.empty()) return replay(replayFile, options);
  try {
    options.captureLog = !script.empty();
    // A malformed script is reported before the store is opened or anything runs.
    const auto commands = script.empty() ? std::vector<lh::ScenarioCommand>{} : lh::loadScenario(script);
    // The game goes after the window front end that draws it: declared first, it is destroyed last.
    std::unique_ptr<lh::Game> game;
    std::optional<lh::RunRecorder> recorder;
    bool started = false;
    auto finish = [&](int code) {
      if (!recorder) return code;
      try {
        recorder->write(recordFile);
      } catch (const std::runtime_error& e) {
        std::cerr << "longhaul: " << e.what() << "\n";
        return code == 0 ? 1 : code;
      }
      std::cout << "recording written: " << recordFile << "\n";
      return code;
    };
    Desktop desktop;
    std::string noDisplay;
    if (!headlessFlag) {
      try {
        desktop.window = std::make_unique<lh::Window>(parseWindowSize(windowText, fullscreen));
      } catch (const lh::DisplayUnavailable& e) {
        noDisplay = e.what();
      }
    }
    if (desktop.window) {
      // As the window closing: the game quits in order and the recording is written; then the process
      // ends at once, since the window can no longer be taken down through a dead connection.
      desktop.window->onDisplayLost([&] {
        // Nothing has run yet: nothing to save or record.
        if (!started) {
          std::cerr << "longhaul: the display went away before the game started\n";
          std::_Exit(1);
        }
        game->engine().log().info("window: the display went away: quitting in order");
        game->quit();
        int code = 0;
        if (!script.empty()) {
          std::cout << "scenario stopped: the display went away\n";
          code = 1;
        }
        code = finish(code);
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(code);
      });
    }
    if (!noDisplay.empty() && !screenshot.empty()) {
      std::cerr << "longhaul: --screenshot needs a display: " << noDisplay << "\n";
      return 1;
    }
    options.headless = !desktop.window;
    if (desktop.window) {
      options.makePresenter = [&desktop](lh::Engine& engine) {
        auto presenter = std::make_unique<lh::OverlayAdPresenter>(engine.mainThread(), engine.time());
        desktop.presenter = presenter.get();
        return std::unique_ptr<lh::AdPresenter>(std::move(presenter));
      };
    }
    try {
      game = std::make_unique<lh::Game>(options);
      // Written when the run ends, however it ends (the display may go away while the window's
      // drawing is still being built).
      if (!recordFile.empty()) recorder.emplace(*game);
      if (desktop.window) {
        lh::DesktopOptions look;
        if (!qualityText.empty())
          look.quality = qualityText == "low"      ? lh::RenderQuality::Low
                         : qualityText == "medium" ? lh::RenderQuality::Medium
                                                   : lh::RenderQuality::High;
        look.fontFile = lh::canvasFontFile(lh::defaultAssetsDir());
        desktop.frontEnd = std::make_unique<lh::DesktopFrontEnd>(
            *desktop.window, lh::desktopParts(*game, *desktop.presenter), look);
      }
    } catch (const std::exception& e) {
      std::cerr << "longhaul: " << e.what() << "\n";
      return 1;
    }
    if (!recordFile.empty()) {
      if (const std::string problem = recordTargetProblem(recordFile, *game, options, script, screenshot);
          !problem.empty()) {
        std::cerr << "longhaul: --record " << recordFile << ": " << problem << "; nothing was run\n";
        return 2;
      }
    }
    if (!noDisplay.empty()) game->engine().log().info("no display (" + noDisplay + "); running headless");
    if (!script.empty()) {
      game->start();
      started = true;
      lh::ScenarioOptions scenario;
      scenario.fps = headless.fps;
      scenario.realTime = realTime;
      if (lh::DesktopFrontEnd* frontEnd = desktop.frontEnd.get()) {
        scenario.view.frame = [frontEnd, &game](double seconds) {
          frontEnd->pollEvents();
          game->engine().step(seconds);
          frontEnd->present();
        };
        scenario.view.screenshot = [frontEnd](const std::filesystem::path& file) {
          frontEnd->screenshot(file);
        };
        scenario.view.frameReport = [frontEnd] {
          std::string report = frontEnd->frameReport();
          frontEnd->restartFrameTimes();
          return report;
        };
      }
      lh::ScenarioRunner runner(*game, scenario, std::cout, stopSignal);
      const int failures = runner.run(commands);
      game->quit();
      if (frameReport && desktop.frontEnd) std::cout << desktop.frontEnd->frameReport() << "\n";
      if (const int signal = runner.stoppedBy()) {
        std::cout << "scenario stopped by " << lh::signalName(signal) << "\n";
        return finish(stoppedExitCode(signal));
      }
      std::cout << (failures == 0 ? "scenario passed\n"
                                  : "scenario failed: " + std::to_string(failures) + " failure(s)\n");
      return finish(failures == 0 ? 0 : 1);
    }
    game->start();
    started = true;
    if (desktop.frontEnd) {
      lh::DesktopRunOptions run;
      run.displayRate = desktop.window->refreshRate();
      run.vsync = desktop.window->vsync();
      if (frames >= 0) run.frames = frames;
      run.screenshot = screenshot;
      run.frameReport = frameReport;
      int signal = 0;
      try {
        signal = lh::runDesktop(*game, *desktop.frontEnd, run, stopSignal);
      } catch (const std::runtime_error&) {
        finish(1);
        throw;
      }
      return finish(signal ? stoppedExitCode(signal) : 0);
    }
    if (frames >= 0) {
      headless.frames = frames;
      headless.realTime = realTime;
    }
    const int signal = lh::runHeadless(*game, headless, stopSignal);
    return finish(signal ? stoppedExitCode(signal) : 0);
  } catch (const lh::ScenarioError& e) {
    std::cerr << "longhaul: " << e.what() << "\n";
    return 1;
  } catch (const std::runtime_error& e) {
    // A screenshot that could not be written, after the game has quit in order.
    std::cerr << "longhaul: " << e.what() << "\n";
    return 1;
  }
}
