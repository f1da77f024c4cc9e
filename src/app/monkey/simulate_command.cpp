// The simulate subcommand: options, progress bar, the failures with their steps, and the report's files.
#include "app/monkey/simulate_command.hpp"

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/headless_loop.hpp"
#include "app/monkey/failure_recordings.hpp"
#include "platform/base/output_file.hpp"
#include "platform/base/replace_file.hpp"

namespace lh {
namespace {

constexpr int kBarWidth = 40;
// The failing session's last steps shown with its failure.
constexpr std::size_t kStepsShown = 12;

void drawProgress(std::ostream& err, int done, int total) {
  const int filled = total > 0 ? done * kBarWidth / total : kBarWidth;
  err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
      << std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') << "] " << done << "/" << total
      << (done == total ? "\n" : "") << std::flush;
}

bool writeFile(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write,
               std::ostream& err) {
  std::ostringstream text;
  write(text);
  const std::string error = replaceFile(file, text.str());
  if (error.empty()) return true;
  err << "longhaul: cannot write " << file.string() << ": " << error << "\n";
  return false;
}

}  // namespace

void addSimulateCommand(CLI::App& app, SimulateCommand& into) {
  CLI::App* sim = app.add_subcommand(
      "simulate",
      "Play random headless sessions against an ad configuration, check the economy's rules "
      "after every frame and report what each network was asked and paid");
  into.command = sim;
  sim->add_option("--sessions", into.options.sessions, "Sessions to play (default 1)")
      ->type_name("N")
      ->check(CLI::Range(1, 10'000'000));
  sim->add_option("--seed", into.options.seed,
                  "Seed of the random play; the same seed plays the same sessions")
      ->type_name("S")
      ->required();
  sim->add_option("--steps", into.options.steps, "Random steps per session (default 40)")
      ->type_name("K")
      ->check(CLI::Range(1, 1'000'000));
  sim->add_option("--config", into.options.configFile,
                  "Ad configuration document to use (default: the one the settings name)")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  sim->add_option("--settings", into.options.settingsFile, "Settings file (default: the shipped one)")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  sim->add_option("--recordings", into.recordingsFolder,
                  "Folder for the recording of each session that breaks a rule (default: the current one)")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory);
  sim->add_option("--csv", into.csvFile, "Also write the report as CSV")->type_name("FILE");
  sim->add_option("--json", into.jsonFile, "Also write the run and the report as JSON")->type_name("FILE");
}

nlohmann::json simulationJson(const SimulationOptions& options, const SimulationResult& result,
                              const EconomyReport& report) {
  nlohmann::json doc = report.toJson();
  doc["seed"] = options.seed;
  doc["sessions"] = result.sessions;
  doc["steps"] = result.steps;
  doc["frames"] = result.frames;
  doc["kills"] = result.kills;
  doc["failures"] = result.failures.size();
  return doc;
}

int runSimulate(const SimulateCommand& command, std::ostream& out, std::ostream& err, SimulationHooks hooks) {
  // The report's files are checked before any session: a FIFO would wait for a reader at the end.
  for (const auto& [option, file] :
       {std::pair{"--csv", &command.csvFile}, std::pair{"--json", &command.jsonFile}}) {
    if (file->empty()) continue;
    const std::string problem =
        outputFileProblem(*file, {{"the settings file", command.options.settingsFile},
                                  {"the ad configuration document", command.options.configFile}});
    if (problem.empty()) continue;
    err << "longhaul: " << option << " " << file->string() << ": " << problem << "; nothing was run\n";
    return 2;
  }
  if (isatty(STDERR_FILENO) && &err == &std::cerr)
    hooks.progress = [&err](int done, int total) { drawProgress(err, done, total); };
  Simulation simulation(command.options, recordingFailures(command.recordingsFolder, command.options.seed,
                                                           err, std::move(hooks)));
  const SimulationResult result = simulation.run();

  for (const MonkeyFailure& f : result.failures) {
    err << "monkey: seed " << f.seed << " session " << f.session << " step " << f.step << ": " << f.broken
        << "\n";
    const std::size_t from = f.script.size() > kStepsShown ? f.script.size() - kStepsShown : 0;
    for (std::size_t i = from; i < f.script.size(); ++i) err << "  " << f.script[i] << "\n";
  }
  if (result.stoppedBy)
    out << "simulate stopped by " << signalName(result.stoppedBy) << " after " << result.sessions << " of "
        << command.options.sessions << " sessions\n";
  out << result.sessions << " sessions, " << result.steps << " steps, " << result.frames << " frames, "
      << result.kills << " killed, " << result.failures.size() << " broke a rule (seed "
      << command.options.seed << ")\n";
  simulation.report().writeTable(out);

  bool written = true;
  if (!command.csvFile.empty())
    written &= writeFile(
        command.csvFile, [&](std::ostream& s) { simulation.report().writeCsv(s); }, err);
  if (!command.jsonFile.empty())
    written &= writeFile(
        command.jsonFile,
        [&](std::ostream& s) {
          s << simulationJson(command.options, result, simulation.report()).dump(2) << "\n";
        },
        err);
  if (result.stoppedBy) return 128 + result.stoppedBy;
  return result.failures.empty() && written ? 0 : 1;
}

}  // namespace lh
