// Windows of frame times, each one able to step the quality down.
#include "desktop/quality_governor.hpp"

#include <algorithm>
#include <utility>

namespace lh {

QualityGovernor::QualityGovernor(const Options& options)
    : options_(options), quality_(options.automatic ? RenderQuality::Medium : options.fixed) {}

std::optional<RenderQuality> QualityGovernor::frame(double milliseconds) {
  if (!options_.automatic) return std::nullopt;
  if (++seen_ <= options_.warmupFrames) return std::nullopt;
  window_.push_back(milliseconds);
  if (static_cast<int>(window_.size()) < options_.windowFrames) return std::nullopt;
  std::sort(window_.begin(), window_.end());
  const double p95 = window_[window_.size() * 95 / 100];
  lastP95_ = p95;
  window_.clear();
  const bool climb = mayClimb_ && quality_ == RenderQuality::Medium && p95 <= options_.budgetMilliseconds / 2;
  // Only the first window may lift the quality.
  mayClimb_ = false;
  if (climb) return quality_ = RenderQuality::High;
  if (const auto before = std::exchange(beforeStep_, std::nullopt); before && p95 > *before * 0.9) {
    options_.automatic = false;
    return quality_ = quality_ == RenderQuality::Low ? RenderQuality::Medium : RenderQuality::High;
  }
  if (p95 <= options_.budgetMilliseconds || quality_ == RenderQuality::Low) return std::nullopt;
  beforeStep_ = p95;
  quality_ = quality_ == RenderQuality::High ? RenderQuality::Medium : RenderQuality::Low;
  return quality_;
}

}  // namespace lh
