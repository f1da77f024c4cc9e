// The command table, assembled once from its groups.
#include "app/scenario/scenario_commands.hpp"

namespace lh {

// Joins a command's name and its forms' usages with single spaces for messages, and builds the
// table on the first call, so later calls return the same rows.
std::string ScenarioCommandDef::usage() const {
  std::string text = name;
  for (const ArgForm& form : arguments) text += " " + form.usage;
  return text;
}

const ScenarioCommandTable& scenarioCommands() {
  static const ScenarioCommandTable table = [] {
    ScenarioCommandTable rows;
    addRunCommands(rows);
    addExpectCommands(rows);
    addDriveCommands(rows);
    addNetworkCommands(rows);
    return rows;
  }();
  return table;
}

}  // namespace lh
