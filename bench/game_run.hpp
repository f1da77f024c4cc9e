// Whole games for the benchmarks, each on a fresh data folder: the menu as it starts, and the first
// drive with its truck at the start.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/autopilot.hpp"
#include "app/game.hpp"
#include "drive/game_controller_script.hpp"
#include "platform/engine/engine.hpp"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

// A started game: the menu is loaded.
struct GameRun {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("longhaul-bench-" + std::to_string(getpid()));
  lh::Game game;

  GameRun() : game(options(dir)) { game.start(); }
  ~GameRun() { std::filesystem::remove_all(dir); }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  static lh::GameOptions options(const std::filesystem::path& dir) {
    lh::GameOptions o;
    o.dataDir = dir;
    o.logToStderr = false;
    o.captureLog = false;
    return o;
  }
  lh::Engine& engine() { return game.engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine().step(kFrame);
  }
};

// The first drive, its truck standing at the start.
struct DriveRun : GameRun {
  lh::Autopilot pilot{game.engine(), 50.0f};

  DriveRun() {
    engine().scenes().loadScene(1);
    frames(30);
  }
  lh::GameControllerScript& controller() {
    return *engine().find("GameManager")->getComponent<lh::GameControllerScript>();
  }
  lh::GameObject& truck() { return *engine().find("Trucks/Truck0"); }
  // One driving frame; back to the start at the end of the road, and never short of fuel.
  void drive() {
    lh::GameControllerScript& c = controller();
    c.MyTimer = 1000.0f;
    if (engine().find("Canvas/LevelComplete")->activeSelf()) {
      engine().find("Canvas/LevelComplete")->setActive(false);
      truck().transform().setPosition(c.LevelPosition->transform().position());
      truck().transform().setRotation(c.LevelPosition->transform().rotation());
    }
    pilot.drive();
    engine().step(kFrame);
  }
  // Runs down to five seconds of fuel: the game freezes in the time offer.
  void freezeInTheOffer() {
    controller().MyTimer = 5.2f;
    while (!engine().find("Canvas/TimeRewardRewardedPanel")->activeSelf()) engine().step(kFrame);
  }
};

}  // namespace bench
