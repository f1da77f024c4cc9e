// Picks the render quality by measured frame time: high while it fits the frame budget, else lower.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "desktop/render/scene_renderer.hpp"

namespace lh {

/// With automatic choice the run starts at medium quality. After a warm-up it measures window after
/// window of frames (each change of level has a short warm-up of its own): the first one, if its p95 leaves
/// half the budget free, lifts it to high once; any window whose p95 is over budget steps it down a level
/// (high, medium, low, lowest). Whether a level is faster is judged by the windows' mean frame times (a
/// window's p95 is its few slowest frames, too unsteady to compare). A step down that leaves the next
/// window less than a tenth faster bought nothing but a worse picture: if that window is still over budget,
/// the next level down is tried, judged against the level the steps began at; else, or at the lowest
/// level, the steps are taken back, and that level stays for the rest of the run.
///
/// A step that helped on a busy moment can stop helping once the machine is idle again: whenever a
/// window at the lower level fits the budget but is no tenth faster than the best window seen at the level
/// above, the level above is tried again for one window. If that window fits the budget, or the lower level
/// was not faster than it either, the better picture stays; if it is over budget and the lower level ran at
/// least a tenth faster, the step is taken again and the next try waits twice as many windows (a machine that
/// stays busy settles on the lower level instead of flickering). A fixed choice never changes.
class QualityGovernor {
 public:
  struct Options {
    bool automatic = true;
    RenderQuality fixed = RenderQuality::High;
    double budgetMilliseconds = 14.0;  ///< leaves room under a 60 Hz frame (16.7 ms)
    int warmupFrames = 30;             ///< first frames build shaders and caches: not counted
    /// Frames after each change of level that are not counted either: the new level's first
    /// frames build its own shaders (a software renderer compiles them on first use, tens of
    /// milliseconds each), and counted they make a step down look as if it bought nothing.
    int settleFrames = 10;
    int windowFrames = 90;
  };
  explicit QualityGovernor(const Options& options);

  RenderQuality quality() const { return quality_; }
  /// The p95 of the last window measured, milliseconds; 0 before the first.
  double lastWindowP95() const { return lastP95_; }
  /// Records one frame's work time; returns the new quality when it changes now.
  std::optional<RenderQuality> frame(double milliseconds);

 private:
  std::optional<RenderQuality> judge(double p95, double mean);
  RenderQuality set(RenderQuality quality);
  std::optional<double>& best(RenderQuality quality) { return best_[static_cast<int>(quality)]; }

  Options options_;
  RenderQuality quality_;
  int seen_ = 0;
  int settling_ = 0;  ///< frames still to pass uncounted since the last change
  bool mayClimb_ = true;
  double lastP95_ = 0.0;
  /// Where the last steps down began and the mean frame time of the window there, until a window
  /// judges them.
  struct Step {
    RenderQuality from;
    double mean;
  };
  std::optional<Step> beforeStep_;
  /// Fastest window (mean frame time) seen at each level.
  std::array<std::optional<double>, 4> best_;
  /// While the level above is tried again: the mean frame time of the last window at the level below it.
  std::optional<double> belowTrial_;
  /// Windows at the lower level since it was reached, and how many must pass before the next try.
  int windowsBelow_ = 0;
  int patience_ = 1;
  std::vector<double> window_;
};

}  // namespace lh
