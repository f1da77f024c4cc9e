// Nearest-rank percentiles and getrusage's peak resident set.
#include "desktop/frame_times.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lh {

// Reduces the recorded frame times to percentiles and formats them, with peak memory, as one line
// of text. Each percentile sorts its own copy, so the recorded order is kept.
double FrameTimes::percentile(double q) const {
  if (times_.empty()) return 0.0;
  std::vector<double> sorted = times_;
  std::sort(sorted.begin(), sorted.end());
  // For five frames and q 0.5 the rank is 2.5 rounded up to 3, the third fastest.
  const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
  // A q of 0 gives rank 0; raising it to 1 keeps the unsigned subtraction from wrapping.
  const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux counts it in kilobytes.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string frameReport(const FrameTimes& times, const std::string& setting, double peakMegabytes) {
  char text[256];
  std::snprintf(text, sizeof text,
                "frame report: %zu frames%s%s: p50 %.1f ms, p95 %.1f ms, p99 %.1f ms; peak RSS %.0f MB",
                times.count(), setting.empty() ? "" : " at ", setting.c_str(), times.percentile(0.5),
                times.percentile(0.95), times.percentile(0.99), peakMegabytes);
  return text;
}

}  // namespace lh
