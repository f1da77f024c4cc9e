// The scenario runner: frames, pacing, stop requests and failure reports. A failed expectation is
// reported with its line and the run goes on.
#include "app/scenario/scenario_runner.hpp"

#include <chrono>
#include <ostream>

#include "app/game.hpp"
#include "app/headless_loop.hpp"
#include "platform/device/device.hpp"

namespace lh {

ScenarioRunner::ScenarioRunner(Game& game, const ScenarioOptions& options, std::ostream& out,
                               const std::atomic<int>& stop)
    : game_(game), options_(options), out_(out), stop_(stop), pacer_(options.fps) {}

const std::atomic<int>& ScenarioRunner::noStop() {
  static const std::atomic<int> never{0};
  return never;
}

int ScenarioRunner::run(const std::vector<ScenarioCommand>& commands) {
  int failures = 0;
  frames(1);
  for (const ScenarioCommand& c : commands) {
    if (stoppedBy_) break;
    out_ << "> " << c.source << std::endl;
    current_ = &c;
    if (!c.def->handler(*this, c.args)) ++failures;
  }
  current_ = nullptr;
  return failures;
}

bool ScenarioRunner::mayStep() {
  if (quit_) return false;
  if (const int signal = stop_.load()) {
    stoppedBy_ = signal;
    game_.engine().log().info("stopping on " + signalName(signal) + ": quitting in order");
    quit();
    return false;
  }
  if (game_.device().quitRequested()) {
    quit();
    return false;
  }
  return true;
}

void ScenarioRunner::step() {
  stepOnce();
  if (options_.realTime) pacer_.waitForNextFrame();
}

void ScenarioRunner::stepOnce() {
  if (beforeEachFrame_) beforeEachFrame_();
  const double seconds = 1.0 / options_.fps;
  if (options_.view.frame) {
    options_.view.frame(seconds);
  } else {
    game_.engine().step(seconds);
  }
}

void ScenarioRunner::frames(std::int64_t n) {
  for (std::int64_t i = 0; i < n && mayStep(); ++i) step();
}

bool ScenarioRunner::framesUntil(double seconds, const std::function<bool()>& done) {
  using Clock = std::chrono::steady_clock;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  if (!options_.realTime) pacer_.restart();
  while (!done()) {
    if (Clock::now() >= deadline || !mayStep()) return false;
    stepOnce();
    pacer_.waitForNextFrame();
  }
  return true;
}

void ScenarioRunner::quit() {
  game_.quit();
  quit_ = true;
}

bool ScenarioRunner::screenshot(const std::filesystem::path& file) {
  if (!options_.view.screenshot) return fail("a window to take the screenshot of", "a headless run");
  try {
    options_.view.screenshot(file);
  } catch (const std::exception& e) {
    return fail("a screenshot in " + file.string(), e.what());
  }
  return true;
}

bool ScenarioRunner::reportFrames() {
  if (!options_.view.frameReport) return fail("a window to time frames in", "a headless run");
  out_ << options_.view.frameReport() << "\n";
  return true;
}

bool ScenarioRunner::loggedSinceMark(const std::string& text, bool moveMark) {
  const auto lines = game_.capture().lines();
  bool seen = false;
  for (std::size_t i = logMark_; i < lines.size() && !seen; ++i) seen = lines[i].text == text;
  if (moveMark) logMark_ = lines.size();
  return seen;
}

bool ScenarioRunner::fail(const std::string& expected, const std::string& found) {
  out_ << "FAILED at line " << (current_ ? current_->line : 0) << ": " << (current_ ? current_->source : "")
       << "\n"
       << "  expected: " << expected << "\n"
       << "  found:    " << found << "\n";
  return false;
}

}  // namespace lh
