// Named invokes: due calls run in due order; cancelled ones are dropped at the end of the phase.
#include "platform/engine/invoke_scheduler.hpp"

#include <algorithm>

#include "platform/engine/time.hpp"

namespace lh {

void InvokeScheduler::schedule(Behaviour& owner, std::string name, double delay, double period,
                               std::function<void()> fn) {
  entries_.push_back(
      {&owner, std::move(name), time_.time() + std::max(0.0, delay), period, nextSeq_++, std::move(fn)});
}

void InvokeScheduler::cancel(const Behaviour& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e.owner == &owner && e.name == name) e.cancelled = true;
}

void InvokeScheduler::cancelAll(const Behaviour& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner) e.cancelled = true;
}

bool InvokeScheduler::pending(const Behaviour& owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.cancelled && e.owner == &owner && e.name == name; });
}

void InvokeScheduler::runDue() {
  const double now = time_.time();
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const auto& e : entries_)
    if (!e.cancelled && e.due <= now) due.emplace_back(e.due, e.seq);
  std::sort(due.begin(), due.end());
  for (const auto& [when, dueSeq] : due) {
    // Look the entry up again: a call may schedule or cancel others. (A plain copy for the lambda:
    // clang before 16 cannot capture a structured binding.)
    const std::uint64_t seq = dueSeq;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.seq == seq; });
    if (it == entries_.end() || it->cancelled) continue;
    std::function<void()> fn = it->fn;
    Behaviour& owner = *it->owner;
    if (it->period >= 0.0) {
      it->due = std::max(it->due + it->period, now + 1e-9);
    } else {
      it->cancelled = true;
    }
    guard_(owner, "invoke", fn);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace lh
