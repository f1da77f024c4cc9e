// `longhaul simulate`: its options, and the run that prints the economy report.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "app/monkey/simulation.hpp"

namespace lh {

struct SimulateCommand {
  CLI::App* command = nullptr;  ///< the subcommand; parsed() tells whether it was asked for
  SimulationOptions options;
  std::filesystem::path csvFile, jsonFile;
  /// Where a session that breaks a rule leaves its recording.
  std::filesystem::path recordingsFolder = ".";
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

/// The run's figures and the report as one JSON document, as --json writes it.
nlohmann::json simulationJson(const SimulationOptions& options, const SimulationResult& result,
                              const EconomyReport& report);

}  // namespace lh
