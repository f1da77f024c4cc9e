// Work handed to the main thread from anywhere; the frame loop delivers it at the start of a later
// frame. While something covers the game (a full-screen ad) only that cover's own work is delivered.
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
  /// Main thread. Like post(), for the work of what covers the game (an ad's countdown and its
  /// end): it is delivered even while the game is covered.
  void postWhileCovered(Task task, double dueInRealSeconds);

  /// Main thread: something covers the game from cover() to its uncover(); covers nest. The frame
  /// loop then lets the game stand still and delivers only the work posted with postWhileCovered.
  void cover() { ++covers_; }
  void uncover() { covers_ = covers_ > 0 ? covers_ - 1 : 0; }
  bool covered() const { return covers_ > 0; }

  /// Main thread, once per frame: moves the clock on and runs what is due. Tasks posted while
  /// delivering wait for the next frame. `runGuarded` wraps each task (the engine logs failures).
  void deliver(double realNow, const std::function<void(const Task&)>& runGuarded);
  /// The same, for the work posted with postWhileCovered only; the rest waits.
  void deliverWhileCovered(double realNow, const std::function<void(const Task&)>& runGuarded);

  /// Seconds of real time on the queue's clock, as of the last delivery.
  double now() const { return now_.load(); }
  std::size_t pending() const;

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    Task task;
    bool whileCovered = false;
  };
  void add(Task task, double dueInRealSeconds, bool whileCovered);
  void deliverDue(double realNow, bool coveredOnly, const std::function<void(const Task&)>& runGuarded);

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint64_t nextSeq_ = 0;
  std::atomic<double> now_{0.0};
  int covers_ = 0;
  // Entries posted with postWhileCovered still waiting: most frames have none, and skip that pass.
  std::size_t whileCoveredWaiting_ = 0;
};

}  // namespace lh
