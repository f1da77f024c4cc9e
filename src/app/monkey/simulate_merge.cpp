// Merging shards: each report checked to belong to the same run, then the counts added.
#include "app/monkey/simulate_merge.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/json_parse.hpp"
#include "platform/base/regular_file.hpp"

namespace lh {
namespace {

// A shard's report is a few kilobytes however many sessions it counts.
constexpr std::size_t kMaxReportBytes = std::size_t{16} * 1024 * 1024;

// One parsed input: wholeRun checks and sums the figures in `run`, runMerge adds up `report`, and
// `file` is kept so that an error can name its source.
struct ShardReport {
  std::string file;
  RunFigures run;
  EconomyReport report;
};

// Turns an unreadable file, bad JSON, a missing key or a wrong type into a std::runtime_error, the
// one type runMerge catches.
ShardReport readShard(const std::filesystem::path& file) {
  const std::string name = file.string();
  const RegularFileRead read = readRegularFile(file, kMaxReportBytes);
  if (!read.error.empty()) throw std::runtime_error("cannot read " + name + ": " + read.error);
  const JsonParseResult parsed = parseJsonDocument(read.text);
  if (!parsed.error.empty()) throw std::runtime_error(name + ": " + parsed.error);
  const nlohmann::json& doc = parsed.value;
  if (!doc.is_object()) throw std::runtime_error(name + ": not a JSON object");
  try {
    RunFigures run;
    // at() throws on a missing key and get() on a value of the wrong type, so an incomplete report
    // is refused instead of being counted with zeros.
    run.seed = doc.at("seed").get<std::uint64_t>();
    run.runSessions = doc.at("run_sessions").get<int>();
    run.stepsPerSession = doc.at("steps_per_session").get<int>();
    const std::string shard = doc.at("shard").get<std::string>();
    const std::size_t slash = shard.find('/');
    if (slash == std::string::npos) throw std::runtime_error("shard \"" + shard + "\" is not I/N");
    // "1/4" splits at the slash into index 1 and count 4; std::stoi throws when a side does not
    // begin with a number.
    run.shard = {std::stoi(shard.substr(0, slash)), std::stoi(shard.substr(slash + 1))};
    // Indexes are 0-based, so 0/4 to 3/4 pass and 4/4 does not. shardSessions divides by the
    // count, which must therefore not be 0.
    if (run.shard.count < 1 || run.shard.index < 0 || run.shard.index >= run.shard.count)
      throw std::runtime_error("shard \"" + shard + "\" is not I/N");
    run.sessions = doc.at("sessions").get<int>();
    run.steps = doc.at("steps").get<std::int64_t>();
    run.frames = doc.at("frames").get<std::int64_t>();
    run.kills = doc.at("kills").get<std::int64_t>();
    run.failures = doc.at("failures").get<std::int64_t>();
    return {name, run, EconomyReport::fromJson(doc)};
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(name + ": not a simulate report: " + e.what());
  } catch (const std::logic_error& e) {
    // std::stoi's invalid_argument and out_of_range are logic errors, which the JSON handler above
    // does not cover.
    throw std::runtime_error(name + ": not a simulate report: " + e.what());
  }
}

// The whole run's figures, or why the shards are not all of one run.
RunFigures wholeRun(const std::vector<ShardReport>& shards) {
  const ShardReport& first = shards.front();
  RunFigures whole = first.run;
  // Back to the default 0/1, the whole run as a single shard. The seed, steps per session and run
  // sessions stay as copied from the first report.
  whole.shard = {};
  whole.sessions = 0;
  // Zeroed because the loop adds the first shard's counts along with the others'.
  whole.steps = whole.frames = whole.kills = whole.failures = 0;
  std::map<int, std::string> seen;  // shard index -> its file
  for (const ShardReport& s : shards) {
    const auto differs = [&](const char* what, auto mine, auto theirs) {
      if (mine != theirs)
        throw std::runtime_error(s.file + ": " + what + " " + std::to_string(mine) + ", but " + first.file +
                                 " has " + std::to_string(theirs) + ": not shards of one run");
    };
    differs("seed", s.run.seed, first.run.seed);
    differs("steps per session", s.run.stepsPerSession, first.run.stepsPerSession);
    differs("sessions of the run", s.run.runSessions, first.run.runSessions);
    // Indexes mean the same thing only under one shard count, so this comes before they are
    // collected in `seen`.
    differs("shard count", s.run.shard.count, first.run.shard.count);
    const std::string shard = std::to_string(s.run.shard.index) + "/" + std::to_string(s.run.shard.count);
    // emplace leaves an existing entry alone, so on a duplicate `slot` still holds the earlier
    // file for the message.
    const auto [slot, added] = seen.emplace(s.run.shard.index, s.file);
    if (!added)
      throw std::runtime_error("shard " + shard + " is given twice: " + slot->second + " and " + s.file);
    // For 10 sessions, shard 1/4 should have played (10 - 1 - 1) / 4 + 1 = 3. A shard stopped by a
    // signal may have fewer, and its partial counts must not pass for a whole run.
    const int expected = shardSessions(s.run.runSessions, s.run.shard);
    if (s.run.sessions != expected)
      throw std::runtime_error(s.file + ": shard " + shard + " played " + std::to_string(s.run.sessions) +
                               " of its " + std::to_string(expected) + " sessions");
    whole.sessions += s.run.sessions;
    whole.steps += s.run.steps;
    whole.frames += s.run.frames;
    whole.kills += s.run.kills;
    whole.failures += s.run.failures;
  }
  // The first index missing is found within one more than the files given.
  for (int i = 0; i < first.run.shard.count; ++i)
    if (!seen.contains(i))
      throw std::runtime_error("shard " + std::to_string(i) + "/" + std::to_string(first.run.shard.count) +
                               " is missing");
  // Every index is now present once with its full share: 10 sessions in four shards add up as 3 +
  // 3 + 2 + 2.
  return whole;
}

}  // namespace

int runMerge(const SimulateCommand& command, std::ostream& out, std::ostream& err) {
  std::vector<ShardReport> shards;
  RunFigures whole;
  try {
    for (const std::filesystem::path& file : command.mergeFiles) shards.push_back(readShard(file));
    // All reports are read and checked before anything is printed or written, so a refused merge
    // leaves no partial output.
    whole = wholeRun(shards);
  } catch (const std::runtime_error& e) {
    err << "longhaul: simulate merge: " << e.what() << "; nothing was merged\n";
    return 1;
  }
  // The first report becomes the total and is moved from, hence the loop starts at 1.
  EconomyReport report = std::move(shards.front().report);
  for (std::size_t i = 1; i < shards.size(); ++i) report.add(shards[i].report);
  // Written even when sessions failed; the failures only affect the exit code.
  const bool written = writeRunReport(command, whole, report, out, err);
  return whole.failures == 0 && written ? 0 : 1;
}

}  // namespace lh
