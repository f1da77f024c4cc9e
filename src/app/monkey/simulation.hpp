// Monkey sessions: seeded random play of whole sessions, with restarts between them, every frame
// checked against the economy's rules and counted into the economy report.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/monkey/economy_report.hpp"

namespace lh {

class Game;

/// Which of the run's sessions this process plays: the 0-based sessions index, index + count, ...
struct Shard {
  int index = 0;
  int count = 1;
};

struct SimulationOptions {
  /// Sessions of the whole run; a shard plays its share of them.
  int sessions = 1;
  std::uint64_t seed = 0;
  /// Random steps per session; a session also ends early when the game asks to quit.
  int steps = 40;
  /// Empty: the shipped settings, and the ad configuration their jsonLink names.
  std::filesystem::path settingsFile;
  std::filesystem::path configFile;
  /// Sessions played side by side, each on a thread with a data folder of its own.
  int jobs = 1;
  Shard shard;
  /// Holds a signal number once a signal asks the run to stop; looked at before every frame.
  const std::atomic<int>* stop = nullptr;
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

/// Each hook is called on the thread that plays the session, one call at a time across the threads.
struct SimulationHooks {
  /// A session's game is made, before its start and first frame (a recorder attaches here).
  std::function<void(Game& game, int session)> sessionStarted;
  /// A session broke a rule; its game is still there, before it is shut down.
  std::function<void(Game& game, const MonkeyFailure& failure)> failed;
  /// After each session: how many have run out of how many (this shard's).
  std::function<void(int done, int total)> progress;
};

struct SimulationResult {
  int sessions = 0;
  std::int64_t steps = 0;
  std::int64_t frames = 0;
  int kills = 0;  ///< sessions ended without an orderly quit
  /// The signal that stopped the run: the sessions under way ended with an orderly quit after their
  /// frame, and are counted; no further session began. 0: every session ran.
  int stoppedBy = 0;
  std::vector<MonkeyFailure> failures;  ///< in session order
};

class Simulation {
 public:
  /// Throws SettingsError for a bad settings file, as the game does, and std::runtime_error for an ad
  /// configuration that cannot be read or used (see checkAdConfiguration).
  Simulation(SimulationOptions options, SimulationHooks hooks = {});
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  /// Plays the shard's sessions on `jobs` threads, each session from a seed of its own drawn from the
  /// run's seed in session order and on an empty temporary data folder, so that what a session does
  /// and the report do not depend on the threads. The folders are removed at the end; the player's
  /// stored settings are never touched.
  SimulationResult run();
  const EconomyReport& report() const { return report_; }

 private:
  class Worker;
  template <class Hook, class... Args>
  void call(const Hook& hook, Args&&... args);
  void sessionDone();

  SimulationOptions options_;
  SimulationHooks hooks_;
  EconomyReport report_;
  std::mutex hookMutex_;
  int done_ = 0;
  std::atomic<bool> failed_{false};  // a thread threw: the others take no further session
};

/// The number of sessions `shard` plays of a run of `sessions`.
int shardSessions(int sessions, Shard shard);

}  // namespace lh
