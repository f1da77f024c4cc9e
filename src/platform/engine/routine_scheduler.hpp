// Keeps the routines of every behaviour and resumes those whose wait is over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine.hpp"

namespace lh {

class Behaviour;
class Time;

class RoutineScheduler {
 public:
  /// Wraps one routine step; the engine catches and logs what it throws.
  using Guard = std::function<void(Behaviour&, const char* what, const std::function<void()>&)>;

  RoutineScheduler(const Time& time, Guard guard) : time_(time), guard_(std::move(guard)) {}

  /// Runs the first step at once; keeps the routine if it waits.
  void start(Behaviour& owner, std::string name, Routine body);
  void stop(const Behaviour& owner, std::string_view name);
  void stopAll(const Behaviour& owner);
  /// Resumes every routine whose wait is over (routines started in this phase wait for the next).
  void resumeReady();
  std::size_t count() const;

 private:
  struct Entry {
    Behaviour* owner;
    std::string name;
    Routine routine;
    double deadline = 0.0;
    std::uint64_t suspendedFrame = 0;
    bool stopped = false;
  };
  bool ready(const Entry& e) const;
  void step(Entry& e);
  void prune();

  const Time& time_;
  Guard guard_;
  std::vector<std::unique_ptr<Entry>> entries_;
  int running_ = 0;  // > 0 while a step runs, so stopped entries are not freed under it
};

}  // namespace lh
