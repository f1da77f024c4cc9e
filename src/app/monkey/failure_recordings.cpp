// A recorder per session, kept until the next session on the same thread replaces it.
#include "app/monkey/failure_recordings.hpp"

#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/replay/run_recorder.hpp"

namespace lh {

std::filesystem::path failureRecordingFile(const std::filesystem::path& folder,
                                           const MonkeyFailure& failure) {
  return folder /
         ("monkey-" + std::to_string(failure.seed) + "-" + std::to_string(failure.session) + ".replay");
}

SimulationHooks recordingFailures(const std::filesystem::path& folder, std::uint64_t seed, std::ostream& err,
                                  SimulationHooks hooks) {
  // The hooks are called one at a time, each on the thread that plays the session.
  using Recorders = std::map<std::thread::id, std::unique_ptr<RunRecorder>>;
  auto recorders = std::make_shared<Recorders>();
  SimulationHooks wrapped = hooks;
  wrapped.sessionStarted = [recorders, seed, started = std::move(hooks.sessionStarted)](Game& game,
                                                                                        int session) {
    // The thread's last recorder first: it may outlive its game, never the next one's start.
    std::unique_ptr<RunRecorder>& recorder = (*recorders)[std::this_thread::get_id()];
    recorder.reset();
    recorder = std::make_unique<RunRecorder>(game, seed);
    if (started) started(game, session);
  };
  wrapped.failed = [recorders, folder, &err, failed = std::move(hooks.failed)](Game& game,
                                                                               const MonkeyFailure& failure) {
    const std::filesystem::path file = failureRecordingFile(folder, failure);
    try {
      recorders->at(std::this_thread::get_id())->write(file);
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
