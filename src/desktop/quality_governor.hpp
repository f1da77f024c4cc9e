// Picks the render quality by measured frame time: high while it fits the frame budget, else low.
#pragma once

#include <optional>
#include <vector>

#include "desktop/render/scene_renderer.hpp"

namespace lh {

/// With automatic choice the run starts at medium quality. After a warm-up it measures window after
/// window of frames: the first one, if its p95 leaves half the budget free, lifts it to high once;
/// any window over budget steps it down a level (high, medium, low), and after a step down it never
/// climbs again (a machine that could not hold the budget would flicker between levels). A step down
/// that leaves the next window less than a tenth faster bought nothing but a worse picture: it is
/// taken back, and the level stays for the rest of the run. Otherwise it keeps measuring for the
/// whole run, since a heavier scene may come later. A fixed choice never changes.
class QualityGovernor {
 public:
  struct Options {
    bool automatic = true;
    RenderQuality fixed = RenderQuality::High;
    double budgetMilliseconds = 14.0;  ///< leaves room under a 60 Hz frame (16.7 ms)
    int warmupFrames = 30;             ///< first frames build shaders and caches: not counted
    int windowFrames = 90;
  };
  explicit QualityGovernor(const Options& options);

  RenderQuality quality() const { return quality_; }
  /// The p95 of the last window measured, milliseconds; 0 before the first.
  double lastWindowP95() const { return lastP95_; }
  /// Records one frame's work time; returns the new quality when it changes now.
  std::optional<RenderQuality> frame(double milliseconds);

 private:
  Options options_;
  RenderQuality quality_;
  int seen_ = 0;
  bool mayClimb_ = true;
  double lastP95_ = 0.0;
  /// The p95 of the window that made the last step down, until the next window judges the step.
  std::optional<double> beforeStep_;
  std::vector<double> window_;
};

}  // namespace lh
