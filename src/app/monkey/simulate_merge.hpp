// `longhaul simulate merge`: the JSON reports of a run's shards added into the report of the whole run.
#pragma once

#include <ostream>

#include "app/monkey/simulate_command.hpp"

namespace lh {

/// Reads `command.mergeFiles`, one JSON report for each shard of one run, and prints and writes the whole
/// run's report as `simulate` would have for the run unsharded. Returns 0, 1 when a session broke a rule
/// or a file could not be written, and 1 with one line on `err` for reports that are not one complete
/// run's (not a report, of other seeds or step counts, a shard missing, given twice or stopped early).
int runMerge(const SimulateCommand& command, std::ostream& out, std::ostream& err);

}  // namespace lh
