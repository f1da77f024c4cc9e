// Frame times and peak memory of a run, for the frame report printed at exit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lh {

class FrameTimes {
 public:
  /// One frame's work, milliseconds: events, the engine's step, sound, drawing and the swap (not
  /// the sleep that paces the loop).
  void add(double milliseconds) { times_.push_back(milliseconds); }
  std::size_t count() const { return times_.size(); }
  /// Forgets every frame: the next report starts from here.
  void clear() { times_.clear(); }
  /// The frame time that a share `q` (0 to 1) of the frames stays within (nearest rank); 0 when empty.
  double percentile(double q) const;

 private:
  std::vector<double> times_;
};

/// The most this process has held resident so far, megabytes.
double peakResidentMegabytes();

/// "frame report: 600 frames at 1280x720, quality high: p50 4.1 ms, p95 5.3 ms, p99 6.0 ms; peak RSS 118 MB".
std::string frameReport(const FrameTimes& times, const std::string& setting, double peakMegabytes);

}  // namespace lh
