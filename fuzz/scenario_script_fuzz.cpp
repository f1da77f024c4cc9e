// Fuzzes the scenario script checker against the real command table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/scenario/scenario_script.hpp"
#include "fuzz_check.hpp"

// A script must either parse into commands that agree with their table rows or be refused with a
// ScenarioError. An exception of another type is not caught here, so it ends the run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    for (const lh::ScenarioCommand& command : lh::parseScenario(std::string(lh::fuzz::asText(data, size)))) {
      lh::fuzz::require(command.def != nullptr && command.line >= 1, "a command knows its row and line");
      lh::fuzz::require(command.args.size() == command.def->arguments.size(), "every argument is read");
    }
  } catch (const lh::ScenarioError& e) {
    lh::fuzz::require(std::string_view(e.what()).starts_with("line "), "an error starts with its line");
  }
  return 0;
}
