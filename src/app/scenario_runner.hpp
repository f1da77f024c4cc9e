// Runs a parsed scenario against a game: frames, presses, stored settings, ad profiles, expectations.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/scenario_script.hpp"

namespace lh {

class Game;

class ScenarioRunner {
 public:
  /// `fps` is the headless frame rate; `out` receives the echo of each command and the reports.
  ScenarioRunner(Game& game, double fps, std::ostream& out);

  /// Runs every command in order; returns how many failed (0: every expectation held).
  int run(const std::vector<ScenarioCommand>& commands);

 private:
  bool execute(const ScenarioCommand& c);
  bool expect(const ScenarioCommand& c);
  bool fail(const ScenarioCommand& c, const std::string& expected, const std::string& found);
  void frames(long n);

  Game& game_;
  double fps_;
  std::ostream& out_;
  std::size_t logMark_ = 0;
  bool quit_ = false;
};

}  // namespace lh
