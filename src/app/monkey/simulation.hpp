// Monkey sessions: seeded random play of whole sessions, with restarts between them, every frame
// checked against the economy's rules and counted into the economy report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/monkey/economy_report.hpp"

namespace lh {

class Game;

struct SimulationOptions {
  int sessions = 1;
  std::uint64_t seed = 0;
  /// Random steps per session; a session also ends early when the game asks to quit.
  int steps = 40;
  /// Empty: the shipped settings, and the ad configuration their jsonLink names.
  std::filesystem::path settingsFile;
  std::filesystem::path configFile;
};

/// A session that broke one of the economy's rules.
struct MonkeyFailure {
  std::uint64_t seed = 0;
  int session = 0;  ///< 1-based
  int step = 0;     ///< 1-based; 0: before the first step
  std::string broken;
  /// The session's steps so far as scenario lines, the failing one last.
  std::vector<std::string> script;
};

struct SimulationHooks {
  /// A session's game is made, before its start and first frame (a recorder attaches here).
  std::function<void(Game& game, int session)> sessionStarted;
  /// A session broke a rule; its game is still there, before it is shut down.
  std::function<void(Game& game, const MonkeyFailure& failure)> failed;
  /// After each session: how many have run out of how many.
  std::function<void(int done, int total)> progress;
};

struct SimulationResult {
  int sessions = 0;
  std::int64_t steps = 0;
  std::int64_t frames = 0;
  int kills = 0;  ///< sessions ended without an orderly quit
  std::vector<MonkeyFailure> failures;
};

class Simulation {
 public:
  /// Throws SettingsError for a bad settings file, as the game does, and std::runtime_error for an ad
  /// configuration that cannot be read or used (see checkAdConfiguration).
  Simulation(SimulationOptions options, SimulationHooks hooks = {});
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  /// Plays every session in a temporary data folder of its own, removed at the end; the player's
  /// stored settings are never touched.
  SimulationResult run();
  const EconomyReport& report() const { return report_; }

 private:
  SimulationOptions options_;
  SimulationHooks hooks_;
  EconomyReport report_;
};

}  // namespace lh
