// The scenario runner: commands between the frame driver's frames, and failure reports. A failed expectation
// is reported with its line and the run goes on.
#include "app/scenario/scenario_runner.hpp"

#include <chrono>
#include <ostream>

#include "app/game.hpp"

namespace lh {

ScenarioRunner::ScenarioRunner(Game& game, const ScenarioOptions& options, std::ostream& out,
                               const std::atomic<int>& stop)
    : game_(game),
      options_(options),
      out_(out),
      driver_(game, {FrameClock::Kind::Counted, options.fps, options.realTime}, options.view.frames,
              {&stop, {}}) {}

const std::atomic<int>& ScenarioRunner::noStop() {
  static const std::atomic<int> never{0};
  return never;
}

int ScenarioRunner::run(const std::vector<ScenarioCommand>& commands) {
  int failures = 0;
  frames(1);
  for (const ScenarioCommand& c : commands) {
    if (driver_.stoppedBy()) break;
    out_ << "> " << c.source << std::endl;
    current_ = &c;
    if (!c.def->handler(*this, c.args)) ++failures;
  }
  current_ = nullptr;
  return failures;
}

bool ScenarioRunner::step() { return driver_.frame(beforeEachFrame_); }

void ScenarioRunner::frames(std::int64_t n) {
  for (std::int64_t i = 0; i < n && step(); ++i) {
  }
}

bool ScenarioRunner::framesUntil(double seconds, const std::function<bool()>& done) {
  using Clock = std::chrono::steady_clock;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // A wait on the wall clock keeps its frames to it, whether or not the run's other frames are.
  driver_.setPaced(true);
  bool held = false;
  while (!(held = done()) && Clock::now() < deadline && step()) {
  }
  driver_.setPaced(options_.realTime);
  return held;
}

void ScenarioRunner::quit() { driver_.end(); }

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
