// The longhaul program: command line, then a headless run or a scenario.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "app/game.hpp"
#include "app/headless_loop.hpp"
#include "app/scenario_runner.hpp"

namespace {

std::atomic<bool> stopRequested{false};

extern "C" void onSignal(int) { stopRequested.store(true); }

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Longhaul: a landscape truck-driving game"};
  app.set_version_flag("--version", std::string("longhaul ") + LONGHAUL_VERSION);
  lh::GameOptions options;
  lh::HeadlessOptions headless;
  std::int64_t frames = -1;
  std::string script;
  bool headlessFlag = false;
  app.add_option("--data-dir", options.dataDir,
                 "Folder of the stored settings (default: the user's data folder)");
  app.add_option("--settings", options.settingsFile,
                 "Settings file (default: the shipped assets/settings.json)")
      ->check(CLI::ExistingFile);
  app.add_flag("--headless", headlessFlag, "Run without a window");
  app.add_flag("--verbose", options.verbose, "Also print debug lines (the simulated ad networks' events)");
  app.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--fps", headless.fps, "Headless frame rate")->check(CLI::Range(1.0, 1000.0));
  app.add_option("--script", script, "Run a scenario script (headless)")->check(CLI::ExistingFile);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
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
      lh::ScenarioRunner runner(*game, headless.fps, std::cout);
      const int failures = runner.run(commands);
      game->quit();
      std::cout << (failures == 0 ? "scenario passed\n"
                                  : "scenario failed: " + std::to_string(failures) + " failure(s)\n");
      return failures == 0 ? 0 : 1;
    }
    if (frames >= 0) {
      headless.frames = frames;
      headless.realTime = false;
    }
    game->start();
    lh::runHeadless(*game, headless, stopRequested);
    return 0;
  } catch (const lh::ScenarioError& e) {
    std::cerr << "longhaul: " << e.what() << "\n";
    return 1;
  }
}
