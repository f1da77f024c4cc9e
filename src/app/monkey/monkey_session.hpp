// One start of the game played at random: the networks' luck, then random steps, each chosen from what
// the game shows once the one before is done, handed to the scenario runner as the commands of its frames.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "app/scenario/scenario_runner.hpp"

namespace lh {

class FrameObserver;
class Game;

class MonkeySession {
 public:
  /// Plays at most `steps` random steps, drawn from `random`.
  MonkeySession(Game& game, FrameObserver& observer, std::mt19937_64& random, const std::atomic<int>& stop,
                int steps);

  /// Hands the session to the driver: its frames then run the networks' luck (some fail to initialise,
  /// some kinds never fill) and the launch settling, then one step after another until the steps are
  /// done, a rule is broken, the game has asked to quit or a signal stops the frames.
  void start();
  FrameDriver& driver() { return runner_.driver(); }

  /// Steps begun so far.
  int steps() const { return step_; }
  /// Whether the game goes on: it has not asked to quit and no signal stopped it.
  bool running() const;
  /// The signal that stopped the session's frames, or 0.
  int stoppedBy() const { return runner_.stoppedBy(); }
  /// An orderly quit; no frame runs after.
  void quit() { runner_.quit(); }
  /// The session's lines so far, as a scenario.
  const std::vector<std::string>& script() const { return script_; }

 private:
  // Scenario output the monkey does not show: the runner only writes there the lines it runs and the
  // commands that fail.
  class NullBuffer : public std::streambuf {
   protected:
    int overflow(int c) override { return c; }
  };
  // A line to run, or (with no line) a call between two lines.
  struct Move {
    std::string line;
    std::function<void()> call;
  };

  const ScenarioCommand* nextCommand();
  // The next step's moves; false once the session is over.
  bool plan();
  void setUpNetworks();
  void step();
  void press();
  void run(std::string line) { moves_.push_back({std::move(line), {}}); }
  void then(std::function<void()> call) { moves_.push_back({{}, std::move(call)}); }
  bool chance(double p);
  int uniform(int low, int high);

  Game& game_;
  FrameObserver& observer_;
  std::mt19937_64& random_;
  int steps_;
  NullBuffer null_;
  std::ostream out_;
  ScenarioRunner runner_;
  bool setUp_ = false;
  int step_ = 0;
  std::deque<Move> moves_;
  std::vector<ScenarioCommand> commands_;  // the line under way's
  std::size_t command_ = 0;                // its next one to run
  std::vector<std::string> script_;
};

}  // namespace lh
