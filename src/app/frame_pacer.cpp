// Frame pacing: sleep until each frame's slot of real time begins.
#include "app/frame_pacer.hpp"

#include <thread>

namespace lh {

FramePacer::FramePacer(double fps)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))) {
  restart();
}

void FramePacer::restart() { next_ = Clock::now() + period_; }

void FramePacer::waitForNextFrame() {
  const auto now = Clock::now();
  if (now > next_ + period_) next_ = now;
  std::this_thread::sleep_until(next_);
  next_ += period_;
}

}  // namespace lh
