// Scenario scripts: one command a line, '#' comments, quoted texts; checked whole before anything runs.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scenario/scenario_args.hpp"
#include "app/scenario/scenario_commands.hpp"

namespace lh {

struct ScenarioCommand {
  int line = 0;                             ///< 1-based line in the script
  std::string source;                       ///< the line as written, for echoes and failure reports
  const ScenarioCommandDef* def = nullptr;  ///< the table row the line matched
  ScenarioArgs args;                        ///< the arguments after the command's name, as read by its forms
};

/// A script that cannot run. The message has one line per bad line of the script ("line 3: ...").
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Splits every line and checks it against the command table: the command's words, the number of
/// arguments and the form of each. Throws ScenarioError listing every bad line with its number.
std::vector<ScenarioCommand> parseScenario(const std::string& text,
                                           const ScenarioCommandTable& table = scenarioCommands());
/// Reads a script file (a regular file of at most 1 MiB) and parses it; errors name the file.
std::vector<ScenarioCommand> loadScenario(const std::filesystem::path& file);

}  // namespace lh
