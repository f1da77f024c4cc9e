// The one table of scenario commands: each row's words, argument forms and handler, shared by the
// script checker (which reads every line against it before anything runs) and the runner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/scenario/scenario_args.hpp"

namespace lh {

class ScenarioRunner;

struct ScenarioCommandDef {
  /// The command's leading words, one or more: "frames", "expect pref". Rows may share a name when
  /// their arguments differ ("expect pref KEY OP VALUE", "expect pref KEY absent").
  std::string name;
  std::vector<ArgForm> arguments;
  /// Runs the command with arguments its forms have read. Returns false when an expectation did not
  /// hold, after reporting it through ScenarioRunner::fail.
  std::function<bool(ScenarioRunner& run, const ScenarioArgs& args)> handler;

  /// "expect pref KEY OP VALUE": how the row reads in messages.
  std::string usage() const;
};
using ScenarioCommandTable = std::vector<ScenarioCommandDef>;

/// Every command a script may use, in the order the README lists them.
const ScenarioCommandTable& scenarioCommands();

/// The groups of rows that make up the table.
void addRunCommands(
    ScenarioCommandTable& table);  // frames, waits, presses, settings, ads, app, dumps, screenshots
void addExpectCommands(ScenarioCommandTable& table);   // expect ...
void addDriveCommands(ScenarioCommandTable& table);    // driving axes, autopilot, expect position/speed/field
void addNetworkCommands(ScenarioCommandTable& table);  // ad NETWORK latency, expect ad ...

}  // namespace lh
