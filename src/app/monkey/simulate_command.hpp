// `longhaul simulate`: its options, and the run that prints the economy report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "app/monkey/simulation.hpp"

namespace CLI {
class App;
}

namespace lh {

struct SimulateCommand {
  CLI::App* command = nullptr;  ///< the subcommand; parsed() tells whether it was asked for
  SimulationOptions options;
  std::filesystem::path csvFile, jsonFile;
  /// Where a session that breaks a rule leaves its recording.
  std::filesystem::path recordingsFolder = ".";
  /// `simulate merge FILE.json...`: add the shards' JSON reports into the report of the whole run.
  bool merging = false;
  std::vector<std::filesystem::path> mergeFiles;
};

/// The run's own figures beside the economy report: what the JSON report holds besides the rows.
struct RunFigures {
  std::uint64_t seed = 0;
  int runSessions = 0;  ///< sessions of the whole run
  int stepsPerSession = 0;
  Shard shard;
  int sessions = 0;  ///< sessions played
  std::int64_t steps = 0;
  std::int64_t frames = 0;
  std::int64_t kills = 0;
  std::int64_t failures = 0;
};

/// Adds the "simulate" subcommand to `app`; `into` receives its options when it is parsed.
void addSimulateCommand(CLI::App& app, SimulateCommand& into);

/// Runs the sessions, prints the report as a table on `out` (with a progress bar on stderr when it is a
/// terminal), writes the CSV and JSON files asked for; returns 0, or 1 when a session broke a rule or a
/// file could not be written. Each session is recorded; one that breaks a rule writes its recording to
/// the recordings folder ("monkey-SEED-SESSION.replay"). `hooks` are handed to the simulation, except
/// that progress is drawn here.
int runSimulate(const SimulateCommand& command, std::ostream& out, std::ostream& err,
                SimulationHooks hooks = {});

/// Prints the run's line and the report's table on `out` and writes the CSV and JSON files `command`
/// asks for; false when a file could not be written (said on `err`).
bool writeRunReport(const SimulateCommand& command, const RunFigures& run, const EconomyReport& report,
                    std::ostream& out, std::ostream& err);

RunFigures runFigures(const SimulationOptions& options, const SimulationResult& result);
/// The run's figures and the report as one JSON document, as --json writes it.
nlohmann::json simulationJson(const RunFigures& run, const EconomyReport& report);
nlohmann::json simulationJson(const SimulationOptions& options, const SimulationResult& result,
                              const EconomyReport& report);

}  // namespace lh
