// The frame loop: stop signal, quit request and count, then the frame itself, then the pacing.
#include "app/frame_driver.hpp"

#include <algorithm>
#include <csignal>

#include "app/game.hpp"
#include "platform/device/device.hpp"

namespace lh {

using Clock = std::chrono::steady_clock;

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
  if (ended_ != FrameEnd::Running) return false;
  if (stop_.frames && frames_ >= *stop_.frames) {
    end(FrameEnd::Count);
    return false;
  }
  if (stop_.signal) {
    if (const int signal = stop_.signal->load()) {
      stoppedBy_ = signal;
      game_.engine().log().info("stopping on " + signalName(signal) + ": quitting in order");
      end(FrameEnd::Signal);
      return false;
    }
  }
  if (game_.device().quitRequested()) {
    end(FrameEnd::Quit);
    return false;
  }
  return true;
}

double FrameDriver::nextStep() {
  if (clock_.kind == FrameClock::Kind::Counted) return 1.0 / clock_.rate;
  const auto now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::clamp(seconds, 0.0, FrameClock::kMaxRealTimeStep);
}

bool FrameDriver::ready() {
  if (ended_ != FrameEnd::Running) return false;
  if (source_) {
    const FrameSource::Step next = source_->beforeFrame();
    if (next.done) {
      exitCode_ = next.exitCode;
      return false;
    }
  }
  // What the source did may have ended the run (a script's quit).
  return mayRun();
}

bool FrameDriver::frame(const std::function<void()>& before) {
  return ready() && runFrame(nextStep(), before);
}

bool FrameDriver::frame(double seconds, const std::function<void()>& before) {
  return ready() && runFrame(seconds, before);
}

bool FrameDriver::runFrame(double seconds, const std::function<void()>& before) {
  if (before) before();
  if (view_) {
    view_->poll();
    // The window closed: the frame is not stepped.
    if (game_.device().quitRequested()) {
      end(FrameEnd::Quit);
      return false;
    }
  }
  game_.engine().step(seconds);
  if (view_) view_->present();
  ++frames_;
  if (clock_.paced) pacer_.waitForNextFrame();
  return true;
}

FrameEnd FrameDriver::run() {
  while (frame()) {
  }
  return ended_ == FrameEnd::Running ? FrameEnd::Done : ended_;
}

void FrameDriver::end(FrameEnd why) {
  if (ended_ != FrameEnd::Running) return;
  ended_ = why;
  game_.quit();
}

void FrameDriver::setPaced(bool paced) {
  if (paced && !clock_.paced) pacer_.restart();
  clock_.paced = paced;
}

std::string signalName(int signal) {
  if (signal == SIGTERM) return "SIGTERM";
  if (signal == SIGINT) return "SIGINT";
  return "signal " + std::to_string(signal);
}

}  // namespace lh
