// Delayed and repeating calls of a behaviour's methods by name, in scaled time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

class Behaviour;
class Time;

class InvokeScheduler {
 public:
  using Guard = std::function<void(Behaviour&, const char* what, const std::function<void()>&)>;

  InvokeScheduler(const Time& time, Guard guard) : time_(time), guard_(std::move(guard)) {}

  /// `period` < 0 calls once. A repeating call fires at most once per frame.
  void schedule(Behaviour& owner, std::string name, double delay, double period, std::function<void()> fn);
  void cancel(const Behaviour& owner, std::string_view name);
  void cancelAll(const Behaviour& owner);
  bool pending(const Behaviour& owner, std::string_view name) const;
  /// Runs every call that is due, earliest first.
  void runDue();

 private:
  struct Entry {
    Behaviour* owner;
    std::string name;
    double due;
    double period;
    std::uint64_t seq;
    std::function<void()> fn;
    bool cancelled = false;
  };
  const Time& time_;
  Guard guard_;
  std::vector<Entry> entries_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace lh
