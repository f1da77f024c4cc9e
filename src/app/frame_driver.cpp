// The frame loop: stop signal, quit request and count, then the frame itself, then the pacing.
#include "app/frame_driver.hpp"

#include <algorithm>
#include <csignal>

#include "app/game.hpp"
#include "platform/device/device.hpp"

namespace lh {

using Clock = std::chrono::steady_clock;

// Setting last_ one period back makes the first real-time step about 1/rate, such as 1/60 s at
// rate 60, plus the time between construction and the first frame.
FrameDriver::FrameDriver(Game& game, const FrameClock& clock, FrameView* view, const FrameStop& stop,
                         FrameSource* source)
    : game_(game),
      clock_(clock),
      view_(view),
      stop_(stop),
      source_(source),
      pacer_(clock.rate),
      last_(Clock::now() -
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / clock.rate))) {}

bool FrameDriver::mayRun() {
  if (ended_) return false;
  // The count is looked at before the signal, so a run that has reached it reports stoppedBy() 0
  // even with a signal pending. A count of 0 ends the run before any step.
  if (stop_.frames && frames_ >= *stop_.frames) {
    end();
    return false;
  }
  if (stop_.signal) {
    if (const int signal = stop_.signal->load()) {
      stoppedBy_ = signal;
      game_.engine().log().info("stopping on " + signalName(signal) + ": quitting in order");
      end();
      return false;
    }
  }
  if (game_.device().quitRequested()) {
    end();
    return false;
  }
  return true;
}

double FrameDriver::clockStep() {
  if (clock_.kind == FrameClock::Kind::Counted) return 1.0 / clock_.rate;
  const auto now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - last_).count();
  // Moves on even when the step is clamped: after a 2 s stall the game steps 0.1 s and the other
  // 1.9 s are dropped.
  last_ = now;
  return std::clamp(seconds, 0.0, FrameClock::kMaxRealTimeStep);
}

std::optional<double> FrameDriver::ready() {
  if (ended_) return std::nullopt;
  std::optional<double> seconds;
  if (source_) {
    const FrameSource::Step next = source_->beforeFrame();
    // A finished source does not end the run: the game has not quit until someone calls end().
    if (next.done) return std::nullopt;
    seconds = next.seconds;
  }
  // What the source did may have ended the run (a script's quit).
  if (!mayRun()) return std::nullopt;
  return seconds ? *seconds : clockStep();
}

bool FrameDriver::frame() {
  const std::optional<double> seconds = ready();
  if (!seconds) return false;
  if (view_) {
    view_->poll();
    // The window closed: the frame is not stepped.
    if (game_.device().quitRequested()) {
      end();
      return false;
    }
  }
  game_.engine().step(*seconds);
  if (view_) view_->present();
  ++frames_;
  if (clock_.paced) pacer_.waitForNextFrame();
  return true;
}

void FrameDriver::run() {
  while (frame()) {
  }
}

void FrameDriver::end() {
  if (ended_) return;
  // Set before quit(), so a call back into end() or mayRun() from there returns at once.
  ended_ = true;
  game_.quit();
}

void FrameDriver::setPaced(bool paced) {
  // Only turning pacing on restarts the schedule; repeating it keeps the slot already due.
  if (paced && !clock_.paced) pacer_.restart();
  clock_.paced = paced;
}

std::string signalName(int signal) {
  if (signal == SIGTERM) return "SIGTERM";
  if (signal == SIGINT) return "SIGINT";
  return "signal " + std::to_string(signal);
}

}  // namespace lh
