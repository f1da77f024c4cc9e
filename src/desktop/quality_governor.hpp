// Picks the render quality by measured frame time: high while it fits the frame budget, else low.
#pragma once

#include <optional>
#include <vector>

#include "desktop/render/scene_renderer.hpp"

namespace lh {

/// With automatic choice the run starts at high quality; after a warm-up it measures windows of
/// frames and steps down one level (high, medium, low) each time their p95 is over budget, until a
/// window fits or low is reached. It never climbs back (a machine that could not hold the budget
/// would flicker between levels). A fixed choice never changes.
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
  /// Records one frame's work time; returns the new quality when it changes now.
  std::optional<RenderQuality> frame(double milliseconds);

 private:
  Options options_;
  RenderQuality quality_;
  int seen_ = 0;
  std::vector<double> window_;
};

}  // namespace lh
