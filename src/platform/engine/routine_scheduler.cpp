// Routine bookkeeping: deadlines in scaled or real time, frame waits, operation waits.
#include "platform/engine/routine_scheduler.hpp"

#include <algorithm>

#include "platform/engine/time.hpp"

namespace lh {

// The first step runs here, inside the caller's own call, so a body that never waits is finished
// before this returns. An empty Routine is ignored.
void RoutineScheduler::start(Behaviour& owner, std::string name, Routine body) {
  if (!body.valid()) return;
  auto entry = std::make_unique<Entry>(Entry{&owner, std::move(name), std::move(body)});
  // The reference stays good although the body may start more routines and make entries_ grow: the
  // vector moves its pointers, not the Entry objects.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  step(e);
  if (running_ == 0) prune();
}

void RoutineScheduler::stop(const Behaviour& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e->owner == &owner && e->name == name) e->stopped = true;
  if (running_ == 0) prune();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner) e->stopped = true;
  if (running_ == 0) prune();
}

bool RoutineScheduler::ready(const Entry& e) const {
  // A wait begun in this frame is not over until frameCount() rises, so even seconds(0) lasts
  // until a later frame.
  if (e.stopped || e.suspendedFrame >= time_.frameCount()) return false;
  const RoutineWait& w = e.routine.wait();
  switch (w.kind) {
    case RoutineWait::Kind::ScaledSeconds:
      return time_.time() >= e.deadline;
    case RoutineWait::Kind::RealSeconds:
      return time_.realtimeSinceStartup() >= e.deadline;
    case RoutineWait::Kind::Operation:
      // A null operation counts as finished, so awaiting an empty pointer cannot hang the routine.
      return !w.operation || w.operation->isDone();
    case RoutineWait::Kind::NextFrame:
    case RoutineWait::Kind::None:
      return true;
  }
  return true;
}

void RoutineScheduler::step(Entry& e) {
  // A count rather than a flag: a step may start another routine, and when that inner step ends
  // the outer one is still running and its entry must not be freed.
  ++running_;
  guard_(*e.owner, "routine", [&] { e.routine.resume(); });
  --running_;
  if (e.routine.done()) {
    e.stopped = true;
    return;
  }
  const RoutineWait& w = e.routine.wait();
  // Deadlines count from the moment of suspension: a wait of 0.6 at time 2.0 is due at 2.6.
  e.suspendedFrame = time_.frameCount();
  if (w.kind == RoutineWait::Kind::ScaledSeconds) e.deadline = time_.time() + w.seconds;
  if (w.kind == RoutineWait::Kind::RealSeconds) e.deadline = time_.realtimeSinceStartup() + w.seconds;
}

void RoutineScheduler::resumeReady() {
  // The size is taken before the loop because steps may append entries; those have already run
  // their first step.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (ready(e)) step(e);
  }
  prune();
}

void RoutineScheduler::prune() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped; });
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace lh
