// The longhaul program: command line, then a headless run or a scenario.
#include <CLI/CLI.hpp>
#include <charconv>
#include <csignal>
#include <iostream>

#include "app/game.hpp"
#include "app/headless_loop.hpp"
#include "app/scenario_runner.hpp"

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
  app.add_flag("--headless", headlessFlag, "Run without a window");
  app.add_flag("--verbose", options.verbose, "Also print debug lines (the simulated ad networks' events)");
  auto* framesOption =
      app.add_option("--frames", frames, "Stop after N frames (a whole number, 0 or more; not with --script)")
          ->type_name("N")
          ->check(wholeNumber());
  app.add_option("--fps", headless.fps, "Frames per second, from 1 to 1000 (default 60)")
      ->type_name("N")
      ->check(frameRate());
  app.add_flag("--realtime", realTime, "Pace --frames and --script runs to the wall clock at --fps");
  app.add_option("--script", script, "Run a scenario script (headless)")
      ->type_name("FILE")
      ->check(existingFile());
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (!script.empty() && framesOption->count() > 0) {
    std::cerr << "longhaul: --frames cannot be used with --script: a script runs the frames it asks for "
                 "(frames N, wait SECONDS)\n";
    return 2;
  }

  handleStopSignals();
  try {
    options.headless = true;
    options.captureLog = !script.empty();
    // A malformed script is reported before the store is opened or anything runs.
    const auto commands = script.empty() ? std::vector<lh::ScenarioCommand>{} : lh::loadScenario(script);
    std::unique_ptr<lh::Game> game;
    try {
      game = std::make_unique<lh::Game>(options);
    } catch (const std::exception& e) {
      std::cerr << "longhaul: " << e.what() << "\n";
      return 1;
    }
    if (!headlessFlag) game->engine().log().info("no window front end in this build; running headless");
    if (!script.empty()) {
      game->start();
      lh::ScenarioRunner runner(*game, {headless.fps, realTime}, std::cout, stopSignal);
      const int failures = runner.run(commands);
      game->quit();
      if (const int signal = runner.stoppedBy()) {
        std::cout << "scenario stopped by " << lh::signalName(signal) << "\n";
        return stoppedExitCode(signal);
      }
      std::cout << (failures == 0 ? "scenario passed\n"
                                  : "scenario failed: " + std::to_string(failures) + " failure(s)\n");
      return failures == 0 ? 0 : 1;
    }
    if (frames >= 0) {
      headless.frames = frames;
      headless.realTime = realTime;
    }
    game->start();
    const int signal = lh::runHeadless(*game, headless, stopSignal);
    return signal ? stoppedExitCode(signal) : 0;
  } catch (const lh::ScenarioError& e) {
    std::cerr << "longhaul: " << e.what() << "\n";
    return 1;
  }
}
