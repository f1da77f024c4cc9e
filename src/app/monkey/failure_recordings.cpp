// A recorder per session, kept until the next session's game replaces it.
#include "app/monkey/failure_recordings.hpp"

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/replay/run_recorder.hpp"

namespace lh {

std::filesystem::path failureRecordingFile(const std::filesystem::path& folder,
                                           const MonkeyFailure& failure) {
  return folder /
         ("monkey-" + std::to_string(failure.seed) + "-" + std::to_string(failure.session) + ".replay");
}

SimulationHooks recordingFailures(const std::filesystem::path& folder, std::uint64_t seed, std::ostream& err,
                                  SimulationHooks hooks) {
  auto recorder = std::make_shared<std::unique_ptr<RunRecorder>>();
  SimulationHooks wrapped = hooks;
  wrapped.sessionStarted = [recorder, seed, started = std::move(hooks.sessionStarted)](Game& game,
                                                                                       int session) {
    // The last session's recorder first: it may outlive its game, never the next one's start.
    recorder->reset();
    *recorder = std::make_unique<RunRecorder>(game, seed);
    if (started) started(game, session);
  };
  wrapped.failed = [recorder, folder, &err, failed = std::move(hooks.failed)](Game& game,
                                                                              const MonkeyFailure& failure) {
    const std::filesystem::path file = failureRecordingFile(folder, failure);
    try {
      (*recorder)->write(file);
      err << "monkey: recording written: " << file.string() << " (play it again: longhaul --replay "
          << file.string() << ")\n";
    } catch (const std::runtime_error& e) {
      err << "monkey: cannot write the session's recording: " << e.what() << "\n";
    }
    if (failed) failed(game, failure);
  };
  return wrapped;
}

}  // namespace lh
