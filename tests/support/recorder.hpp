// A behaviour that writes every hook it receives to a shared journal, for order tests.
#pragma once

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

  void awake() override { note("awake(field=" + std::to_string(field) + ")"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
  void onApplicationFocus(bool f) override { note(f ? "focus" : "blur"); }
  void onApplicationQuit() override { note("quit"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

 private:
  void note(const std::string& hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

}  // namespace lh::test
