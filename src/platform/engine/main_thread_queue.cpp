// Delivery of main-thread work in post order, each task at or after its due time.
#include "platform/engine/main_thread_queue.hpp"

#include <algorithm>

namespace lh {

// Stamps each task with a due time and a sequence number under the lock, then lets a delivery pass
// move the due ones out and run them in that order. Both post variants meet in add and both
// deliveries in deliverDue, told apart by one flag. Tasks run after the lock is released, so they
// may post again; what they post lands in entries_, not in the list being run.
void MainThreadQueue::post(Task task, double dueInRealSeconds) {
  add(std::move(task), dueInRealSeconds, false);
}

void MainThreadQueue::postWhileCovered(Task task, double dueInRealSeconds) {
  add(std::move(task), dueInRealSeconds, true);
}

void MainThreadQueue::add(Task task, double dueInRealSeconds, bool whileCovered) {
  std::lock_guard lock(mutex_);
  if (whileCovered) ++whileCoveredWaiting_;
  // Delays count from the last delivery's clock: at 10.0 a delay of 0.5 is due at 10.5, and a
  // negative one at 10.0.
  entries_.push_back(
      {now_.load() + std::max(0.0, dueInRealSeconds), nextSeq_++, std::move(task), whileCovered});
}

void MainThreadQueue::deliver(double realNow, const std::function<void(const Task&)>& runGuarded) {
  deliverDue(realNow, false, runGuarded);
}

void MainThreadQueue::deliverWhileCovered(double realNow,
                                          const std::function<void(const Task&)>& runGuarded) {
  deliverDue(realNow, true, runGuarded);
}

void MainThreadQueue::deliverDue(double realNow, bool coveredOnly,
                                 const std::function<void(const Task&)>& runGuarded) {
  now_.store(realNow);
  std::vector<Entry> due;
  {
    std::lock_guard lock(mutex_);
    if (coveredOnly && whileCoveredWaiting_ == 0) return;
    // What must wait moves to the front, so everything from split on is due and can be cut off in
    // one piece.
    auto split = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return e.due > realNow || (coveredOnly && !e.whileCovered);
    });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
    for (const Entry& e : due)
      if (e.whileCovered) --whileCoveredWaiting_;
    entries_.erase(split, entries_.end());
  }
  std::sort(due.begin(), due.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (auto& e : due) runGuarded(e.task);
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace lh
