// Keeps headless frames to the wall clock: one frame every 1/fps seconds of real time.
#pragma once

#include <chrono>

namespace lh {

class FramePacer {
 public:
  /// `fps`: frames per second of real time, usually 60.
  explicit FramePacer(double fps);

  /// Makes the next frame due one period from now (after frames that were not paced).
  void restart();
  /// Sleeps until the next frame is due. A run that fell behind by more than a frame starts afresh
  /// from now rather than hurrying to catch up.
  void waitForNextFrame();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_;
  Clock::time_point next_;
};

}  // namespace lh
