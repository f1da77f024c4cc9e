// The scenario runner: commands between the frame driver's frames, the waits they leave, and failure
// reports. A failed expectation is reported with its line and the run goes on.
#include "app/scenario/scenario_runner.hpp"

#include <ostream>

#include "app/game.hpp"

namespace lh {

// Feeds the frame driver through beforeFrame, which goes on with the wait under way or, when none
// is left, runs commands until one leaves a frame to run or the script ends. Handlers leave waits
// as state, framesLeft_ and until_, which waitGoesOn uses up. A command fails when its handler
// returns false or when its `until` goes unmet, and each adds one to failures_. start has to come
// before the driver's frames, since without next_ the run finishes at once.
ScenarioRunner::ScenarioRunner(Game& game, const ScenarioOptions& options, std::ostream& out,
                               const std::atomic<int>& stop)
    : game_(game),
      options_(options),
      out_(out),
      driver_(game, {FrameClock::Kind::Counted, options.fps, options.realTime}, options.view.frames,
              {&stop, {}}, this) {}

const std::atomic<int>& ScenarioRunner::noStop() {
  static const std::atomic<int> never{0};
  return never;
}

void ScenarioRunner::start(const std::vector<ScenarioCommand>& commands) {
  // The runner keeps its own copy because next_ hands out pointers into it.
  commands_ = commands;
  start([this, i = std::size_t{0}]() mutable { return i < commands_.size() ? &commands_[i++] : nullptr; });
  // Has to follow the call above, which resets the count to 0; this is the scene's first frame.
  framesLeft_ = 1;
}

void ScenarioRunner::start(NextCommand next) {
  next_ = std::move(next);
  framesLeft_ = 0;
}

int ScenarioRunner::run(const std::vector<ScenarioCommand>& commands) {
  start(commands);
  driver_.run();
  return failures_;
}

void ScenarioRunner::runCommand(const ScenarioCommand& command) {
  current_ = &command;
  if (!command.def->handler(*this, command.args)) ++failures_;
}

FrameSource::Step ScenarioRunner::beforeFrame() {
  for (;;) {
    // Commands that leave no wait run back to back before the same frame.
    if (waitGoesOn()) {
      if (beforeEachFrame_) beforeEachFrame_();
      return Step::frame();
    }
    const ScenarioCommand* command = driver_.stoppedBy() || !next_ ? nullptr : next_();
    if (!command) return Step::finished();
    // std::endl flushes, so the echo is out before the command starts.
    out_ << "> " << command->source << std::endl;
    runCommand(*command);
  }
}

void ScenarioRunner::frames(std::int64_t n) { framesLeft_ += n; }

void ScenarioRunner::until(double seconds, std::function<bool()> done, Unmet unmet) {
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  until_ = Until{std::move(done), deadline, std::move(unmet)};
  // A wait on the wall clock keeps its frames to it, whether or not the run's other frames are.
  driver_.setPaced(true);
}

bool ScenarioRunner::waitGoesOn() {
  // Counted frames are used up before an `until` condition is looked at; when the driver allows no
  // more, the rest are dropped.
  if (framesLeft_ > 0) {
    if (driver_.mayRun()) {
      --framesLeft_;
      return true;
    }
    framesLeft_ = 0;
  }
  if (!until_) return false;
  // Read before the deadline is compared, so a condition that holds at the last check passes even
  // if time has run out.
  const bool held = until_->done();
  if (!held && Clock::now() < until_->deadline && driver_.mayRun()) return true;
  const Unmet unmet = std::move(until_->unmet);
  until_.reset();
  driver_.setPaced(options_.realTime);
  if (!held) {
    fail(unmet.expected, unmet.found);
    // The handler returned true long before, so the failure is counted here; current_ still points
    // to the waiting command, whose line fail() prints.
    ++failures_;
  }
  return false;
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
  // Skips to the end of the log, past any lines behind the match.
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
