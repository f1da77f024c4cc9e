// Every monkey session recorded as it plays, so that a session that breaks a rule leaves a file that
// plays it again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "app/monkey/simulation.hpp"

namespace lh {

/// The file a failing session's recording goes to: "monkey-SEED-SESSION.replay" in `folder`.
std::filesystem::path failureRecordingFile(const std::filesystem::path& folder, const MonkeyFailure& failure);

/// `hooks` with a recorder attached to each session's game before its start (the run's `seed` kept in
/// the recording); when a session breaks a
/// rule its recording is written to failureRecordingFile(folder, failure) and `err` gets
/// "monkey: recording written: FILE" (or why it could not be written) before `hooks.failed` runs.
SimulationHooks recordingFailures(const std::filesystem::path& folder, std::uint64_t seed, std::ostream& err,
                                  SimulationHooks hooks);

}  // namespace lh
