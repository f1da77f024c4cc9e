// Scenario scripts: one command a line, '#' comments, quoted texts; parsed whole before anything runs.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace lh {

struct ScenarioCommand {
  int line = 0;                    ///< 1-based line in the script
  std::string source;              ///< the line as written, for failure reports
  std::vector<std::string> words;  ///< words; a "quoted text" is one word without its quotes
};

class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Splits and checks every line (command names and argument counts). Throws ScenarioError naming the
/// line for anything malformed.
std::vector<ScenarioCommand> parseScenario(const std::string& text);
std::vector<ScenarioCommand> loadScenario(const std::filesystem::path& file);

}  // namespace lh
