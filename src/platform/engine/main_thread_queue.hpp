// Work handed to the main thread from anywhere; the frame loop delivers it at the start of a later frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace lh {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  /// Safe from any thread. Runs `task` on the main thread at the start of a frame after this one,
  /// once `dueInRealSeconds` (unscaled) have passed. Never runs inside the call that posted it.
  void post(Task task, double dueInRealSeconds = 0.0);

  /// Main thread, once per frame: moves the clock on and runs what is due. Tasks posted while
  /// delivering wait for the next frame. `runGuarded` wraps each task (the engine logs failures).
  void deliver(double realNow, const std::function<void(const Task&)>& runGuarded);

  /// Seconds of real time on the queue's clock, as of the last delivery.
  double now() const { return now_.load(); }
  std::size_t pending() const;

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    Task task;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint64_t nextSeq_ = 0;
  std::atomic<double> now_{0.0};
};

}  // namespace lh
