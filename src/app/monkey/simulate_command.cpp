// The simulate subcommand: options, progress bar, the failures with their steps, and the report's files.
#include "app/monkey/simulate_command.hpp"

#include <sched.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/headless_loop.hpp"
#include "app/monkey/failure_recordings.hpp"
#include "app/monkey/simulate_merge.hpp"
#include "platform/base/output_file.hpp"
#include "platform/base/replace_file.hpp"

namespace lh {
namespace {

constexpr int kBarWidth = 40;
// The failing session's last steps shown with its failure.
constexpr std::size_t kStepsShown = 12;

// Redraws one line in place: the carriage return goes back to its start, and the newline comes
// only once done equals total, so later output begins on a fresh line. The bar's length is rounded
// down: 5 of 16 gives 5 * 40 / 16 = 12 marks and 28 blanks.
void drawProgress(std::ostream& err, int done, int total) {
  // A total of 0 gives a full bar rather than a division by zero. At the 10,000,000 sessions the
  // option allows, the product is 400,000,000, which still fits an int.
  const int filled = total > 0 ? done * kBarWidth / total : kBarWidth;
  err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
      << std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') << "] " << done << "/" << total
      << (done == total ? "\n" : "") << std::flush;
}

// Builds the whole text in memory before replaceFile is called, so the target is not touched while
// the report is still being generated. An empty string from replaceFile means success; any other
// is printed as the reason, and the caller gets false.
bool writeFile(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write,
               std::ostream& err) {
  std::ostringstream text;
  write(text);
  const std::string error = replaceFile(file, text.str());
  if (error.empty()) return true;
  err << "longhaul: cannot write " << file.string() << ": " << error << "\n";
  return false;
}

// "I/N" with 0 <= I < N.
std::optional<Shard> parseShard(const std::string& text) {
  Shard shard;
  std::size_t used = 0;
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  try {
    shard.index = std::stoi(text.substr(0, slash), &used);
    // std::stoi skips leading blanks, takes a sign and stops at the first character it can't use.
    // Comparing `used` with the length rejects "1x/4", and the digit test rejects " 1/4", "+1/4"
    // and "-1/4". For "/4" the conversion of the empty text throws before text[0] is looked at.
    if (used != slash || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
    const std::string count = text.substr(slash + 1);
    shard.count = std::stoi(count, &used);
    if (used != count.size() || !std::isdigit(static_cast<unsigned char>(count[0]))) return std::nullopt;
  } catch (const std::logic_error&) {
    // Both exceptions of std::stoi land here: invalid_argument for a part with no number,
    // out_of_range for one too large for an int.
    return std::nullopt;
  }
  // The digit tests have already ruled out negative numbers, so only a count of 0 and an index
  // past the end remain: "3/4" passes, "4/4" does not.
  if (shard.count < 1 || shard.index >= shard.count) return std::nullopt;
  return shard;
}

std::string shardText(Shard shard) { return std::to_string(shard.index) + "/" + std::to_string(shard.count); }

// The cores this process may run on.
int usableCores() {
#ifdef __EMSCRIPTEN__
  return 1;  // the browser build has no threads
#else
  cpu_set_t set;
  CPU_ZERO(&set);
  // The call can fail, for example where the kernel's CPU mask is larger than cpu_set_t; one job
  // is then the fallback.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
#endif
}

}  // namespace

// The options and callbacks keep references to `into`, which must therefore stay alive and in
// place until the command line has been parsed.
void addSimulateCommand(CLI::App& app, SimulateCommand& into) {
  CLI::App* sim = app.add_subcommand(
      "simulate",
      "Play random headless sessions against an ad configuration, check the economy's rules "
      "after every frame and report what each network was asked and paid");
  into.command = sim;
  sim->add_option("--sessions", into.options.sessions, "Sessions to play (default 1)")
      ->type_name("N")
      ->check(CLI::Range(1, 10'000'000));
  CLI::Option* seed = sim->add_option("--seed", into.options.seed,
                                      "Seed of the random play; the same seed plays the same sessions")
                          ->type_name("S");
  // Set before parsing, so it stands unless --jobs overwrites it.
  into.options.jobs = usableCores();
  sim->add_option("--jobs", into.options.jobs,
                  "Sessions played side by side (default: the cores this process may use); the report "
                  "is the same for any number")
      ->type_name("N")
      ->check(CLI::Range(1, 4096));
  sim->add_option_function<std::string>(
         "--shard",
         [&into](const std::string& text) {
           const std::optional<Shard> shard = parseShard(text);
           if (!shard) throw CLI::ValidationError("--shard", "must be I/N with I from 0 to N-1, such as 0/4");
           into.options.shard = *shard;
         },
         "Play only sessions I, I+N, I+2N, ... (counted from 0) of the run; `simulate merge` adds the "
         "shards' JSON reports into the whole run's")
      ->type_name("I/N");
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

  // A subcommand of simulate, writing to the same --csv and --json fields as a run. Its callback
  // sets `merging`, by which runSimulate tells the two apart.
  CLI::App* merge = sim->add_subcommand(
      "merge",
      "Add the JSON reports of a run's shards (--shard I/N --json FILE) into the whole run's report");
  merge->add_option("files", into.mergeFiles, "The shards' JSON reports, one for each shard")
      ->type_name("FILE.json")
      ->required()
      ->check(CLI::ExistingFile);
  merge->add_option("--csv", into.csvFile, "Also write the merged report as CSV")->type_name("FILE");
  merge->add_option("--json", into.jsonFile, "Also write the merged run and report as JSON")
      ->type_name("FILE");
  merge->callback([&into] { into.merging = true; });
  // A run needs its seed; a merge takes it from the reports.
  sim->callback([seed, merge] {
    if (!merge->parsed() && seed->count() == 0) throw CLI::RequiredError("--seed");
  });
}

// options.sessions is the size of the whole run, result.sessions what was played here: 10 sessions
// with shard 0/4 play numbers 0, 4 and 8, so the figures are 10 and 3.
RunFigures runFigures(const SimulationOptions& options, const SimulationResult& result) {
  return {options.seed,  options.sessions, options.steps,
          options.shard, result.sessions,  result.steps,
          result.frames, result.kills,     static_cast<std::int64_t>(result.failures.size())};
}

nlohmann::json simulationJson(const RunFigures& run, const EconomyReport& report) {
  nlohmann::json doc = report.toJson();
  doc["seed"] = run.seed;
  doc["run_sessions"] = run.runSessions;
  doc["steps_per_session"] = run.stepsPerSession;
  doc["shard"] = shardText(run.shard);
  doc["sessions"] = run.sessions;
  doc["steps"] = run.steps;
  doc["frames"] = run.frames;
  doc["kills"] = run.kills;
  doc["failures"] = run.failures;
  return doc;
}

nlohmann::json simulationJson(const SimulationOptions& options, const SimulationResult& result,
                              const EconomyReport& report) {
  return simulationJson(runFigures(options, result), report);
}

bool writeRunReport(const SimulateCommand& command, const RunFigures& run, const EconomyReport& report,
                    std::ostream& out, std::ostream& err) {
  out << run.sessions << " sessions, " << run.steps << " steps, " << run.frames << " frames, " << run.kills
      << " killed, " << run.failures << " broke a rule (seed " << run.seed;
  if (run.shard.count > 1) out << ", shard " << shardText(run.shard) << " of " << run.runSessions;
  out << ")\n";
  report.writeTable(out);

  // `&=` does not short-circuit, so a CSV that can't be written does not keep the JSON from being
  // tried.
  bool written = true;
  if (!command.csvFile.empty())
    written &= writeFile(
        command.csvFile, [&](std::ostream& s) { report.writeCsv(s); }, err);
  if (!command.jsonFile.empty())
    written &= writeFile(
        command.jsonFile, [&](std::ostream& s) { s << simulationJson(run, report).dump(2) << "\n"; }, err);
  return written;
}

// Returns 2 when an output file is refused before the start, 128 plus the signal's number when
// stopped, 1 when a rule was broken or a file not written, and otherwise 0. A merge returns
// runMerge's own result.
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
  if (command.merging) return runMerge(command, out, err);
  // Only a terminal gets the bar, as its carriage returns would clutter a redirected log. This
  // must come before `hooks` is moved into the simulation below.
  if (isatty(STDERR_FILENO) && &err == &std::cerr)
    hooks.progress = [&err](int done, int total) { drawProgress(err, done, total); };
  Simulation simulation(command.options, recordingFailures(command.recordingsFolder, command.options.seed,
                                                           err, std::move(hooks)));
  const SimulationResult result = simulation.run();

  for (const MonkeyFailure& f : result.failures) {
    err << "monkey: seed " << f.seed << " session " << f.session << " step " << f.step << ": " << f.broken
        << "\n";
    // The comparison keeps the unsigned subtraction from wrapping on short scripts. With 30 lines,
    // printing starts at index 18 and shows the last 12.
    const std::size_t from = f.script.size() > kStepsShown ? f.script.size() - kStepsShown : 0;
    for (std::size_t i = from; i < f.script.size(); ++i) err << "  " << f.script[i] << "\n";
  }
  if (result.stoppedBy)
    out << "simulate stopped by " << signalName(result.stoppedBy) << " after " << result.sessions << " of "
        << command.options.sessions << " sessions\n";
  // Reached after a stop or broken rules too, so the figures gathered until then are still
  // reported.
  const bool written =
      writeRunReport(command, runFigures(command.options, result), simulation.report(), out, err);
  // A signal outranks failures and unwritten files: an interrupt, signal 2, gives 130.
  if (result.stoppedBy) return 128 + result.stoppedBy;
  return result.failures.empty() && written ? 0 : 1;
}

}  // namespace lh
