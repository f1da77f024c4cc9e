// One measured window after the warm-up decides.
#include "desktop/quality_governor.hpp"

#include <algorithm>

namespace lh {

QualityGovernor::QualityGovernor(const Options& options)
    : options_(options), quality_(options.automatic ? RenderQuality::High : options.fixed) {}

std::optional<RenderQuality> QualityGovernor::frame(double milliseconds) {
  if (!options_.automatic || quality_ == RenderQuality::Low) return std::nullopt;
  if (++seen_ <= options_.warmupFrames) return std::nullopt;
  window_.push_back(milliseconds);
  if (static_cast<int>(window_.size()) < options_.windowFrames) return std::nullopt;
  std::sort(window_.begin(), window_.end());
  const double p95 = window_[window_.size() * 95 / 100];
  window_.clear();
  if (p95 <= options_.budgetMilliseconds) {
    // Fast enough: the choice is made for good.
    options_.automatic = false;
    return std::nullopt;
  }
  quality_ = quality_ == RenderQuality::High ? RenderQuality::Medium : RenderQuality::Low;
  return quality_;
}

}  // namespace lh
