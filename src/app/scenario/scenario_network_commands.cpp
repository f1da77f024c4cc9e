// Scenario commands about the simulated networks: their timing, and what they hold and did.

#include "app/game.hpp"
#include "app/scenario/scenario_ad_args.hpp"
#include "app/scenario/scenario_commands.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "platform/ads/sim/ad_simulation.hpp"

namespace lh {
namespace {

// Adds the rows that set a simulated network's load latency and those that check its counters and
// state. Handlers turn the argument words into a network and an ad kind with networkOf and kindOf,
// then ask the game's ad simulation. The checks see the state as it is when they run, so a script
// has to let frames pass first for a load to finish.
constexpr double kMaxLatency = 3600;
constexpr std::int64_t kMaxCount = 1'000'000'000;

using arg::kindOf;
using arg::networkOf;

// The order must match kFigures below, because oneOf's index is used as a Figure: "filled" is
// index 2, which figure() answers with loadsFilled.
enum Figure { Shows, Completions, Filled, Failed };
const std::vector<std::string> kFigures{"shows", "completions", "filled", "failed"};

// Failed is handled by the default branch, so a word added to kFigures without its own case would
// also read loadsFailed.
int figure(const SimKindStats& k, int which) {
  switch (which) {
    case Shows:
      return k.shows;
    case Completions:
      return k.completions;
    case Filled:
      return k.loadsFilled;
    default:
      return k.loadsFailed;
  }
}

// Rebuilds the command's wording from its first `words` arguments for a report; `words` must not
// exceed the number of arguments.
std::string what(const ScenarioArgs& a, std::size_t words) {
  std::string text = "ad";
  for (std::size_t i = 0; i < words; ++i) text += " " + a[i].word;
  return text;
}

bool expectFigure(ScenarioRunner& run, const ScenarioArgs& a) {
  const SimKindStats& k = run.game().adSim().stats(networkOf(a[0])).kind(kindOf(a[1]));
  const int actual = figure(k, a[2].choice);
  if (compare(actual, static_cast<CompareOp>(a[3].choice), a[4].number)) return true;
  std::string found = std::to_string(actual);
  // The kind's last error is added whichever figure was compared, as a hint to why a count is off.
  if (k.lastError) found += " (last error " + std::string(adErrorKindName(k.lastError->kind)) + ")";
  return run.fail(what(a, 5), found);
}

bool expectLoaded(ScenarioRunner& run, const ScenarioArgs& a) {
  // Index 0 is "loaded" in the row's oneOf list, so swapping the two words there would invert the
  // check.
  const bool wanted = a[2].choice == 0;
  const bool actual = run.game().adSim().loaded(networkOf(a[0]), kindOf(a[1]));
  return actual == wanted || run.fail(what(a, 3), actual ? "loaded" : "unloaded");
}

bool expectInitialised(ScenarioRunner& run, const ScenarioArgs& a) {
  const bool wanted = a[1].choice == 0;
  const bool actual = run.game().adSim().initialised(networkOf(a[0]));
  return actual == wanted || run.fail(what(a, 2), actual ? "initialised" : "uninitialised");
}

}  // namespace

void addNetworkCommands(ScenarioCommandTable& table) {
  table.push_back({"ad",
                   {arg::network(), arg::literal("latency"), arg::number("SECONDS", 0, kMaxLatency)},
                   [](ScenarioRunner& run, const ScenarioArgs& a) {
                     run.game().adSim().profile(networkOf(a[0])).loadLatencySeconds = a[2].number;
                     return true;
                   }});
  table.push_back(
      {"expect ad",
       {arg::network(), arg::adKind(), arg::oneOf(kFigures), arg::op(), arg::count("N", kMaxCount)},
       expectFigure});
  table.push_back(
      {"expect ad", {arg::network(), arg::adKind(), arg::oneOf({"loaded", "unloaded"})}, expectLoaded});
  table.push_back(
      {"expect ad", {arg::network(), arg::oneOf({"initialised", "uninitialised"})}, expectInitialised});
}

}  // namespace lh
