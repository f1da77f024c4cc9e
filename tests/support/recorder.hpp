// A behaviour that writes every hook it receives to a shared journal, for order tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"

namespace lh::test {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
 public:
  std::shared_ptr<Journal> journal;
  std::string label;
  int field = 0;
  /// Called after each hook is noted, with the hook's name: lets a test act in the middle of a phase.
  std::function<void(const std::string& hook)> during;

  void awake() override { note("awake(field=" + std::to_string(field) + ")"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onGUI(const GuiEvent&) override { note("onGUI"); }
  void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
  void onApplicationFocus(bool f) override { note(f ? "focus" : "blur"); }
  void onApplicationQuit() override { note("quit"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

  /// Notes "routine" from a routine once `seconds` of scaled time have passed.
  void routineAfter(double seconds) { startRoutine("note", waitThenNote(seconds)); }
  /// Notes "invoke" from a named invoke after `seconds` of scaled time.
  void invokeAfter(float seconds) { invoke("note", seconds, &Recorder::noteInvoke); }

 private:
  void note(const std::string& hook) {
    if (journal) journal->push_back(label + "." + hook);
    if (during) during(hook);
  }
  Routine waitThenNote(double s) {
    co_await seconds(s);
    note("routine");
  }
  void noteInvoke() { note("invoke"); }
};

}  // namespace lh::test
