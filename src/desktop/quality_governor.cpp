// Windows of frame times, each one able to step the quality down or take a step back.
#include "desktop/quality_governor.hpp"

#include <algorithm>
#include <utility>

namespace lh {
namespace {

constexpr double kWorthwhile = 0.9;  // a lower level must be at least a tenth faster to be worth it

RenderQuality above(RenderQuality q) {
  return q == RenderQuality::High ? q : static_cast<RenderQuality>(static_cast<int>(q) + 1);
}
RenderQuality below(RenderQuality q) {
  return q == RenderQuality::Lowest ? q : static_cast<RenderQuality>(static_cast<int>(q) - 1);
}

}  // namespace

QualityGovernor::QualityGovernor(const Options& options)
    : options_(options), quality_(options.automatic ? RenderQuality::Medium : options.fixed) {}

std::optional<RenderQuality> QualityGovernor::frame(double milliseconds) {
  if (!options_.automatic) return std::nullopt;
  if (++seen_ <= options_.warmupFrames) return std::nullopt;
  if (settling_ > 0) {
    --settling_;
    return std::nullopt;
  }
  window_.push_back(milliseconds);
  if (static_cast<int>(window_.size()) < options_.windowFrames) return std::nullopt;
  std::sort(window_.begin(), window_.end());
  const double p95 = window_[window_.size() * 95 / 100];
  double sum = 0.0;
  for (double ms : window_) sum += ms;
  const double mean = sum / static_cast<double>(window_.size());
  window_.clear();
  lastP95_ = p95;
  std::optional<double>& fastest = best(quality_);
  fastest = std::min(fastest.value_or(mean), mean);
  return judge(p95, mean);
}

RenderQuality QualityGovernor::set(RenderQuality quality) {
  windowsBelow_ = 0;
  settling_ = options_.settleFrames;
  return quality_ = quality;
}

std::optional<RenderQuality> QualityGovernor::judge(double p95, double mean) {
  const bool overBudget = p95 > options_.budgetMilliseconds;
  const bool climb = mayClimb_ && quality_ == RenderQuality::Medium && p95 <= options_.budgetMilliseconds / 2;
  // Only the first window may lift the quality.
  mayClimb_ = false;
  if (climb) return set(RenderQuality::High);
  const auto before = std::exchange(beforeStep_, std::nullopt);
  if (before && mean > before->mean * kWorthwhile) {
    // Still over budget with a level below: that one may buy what this one did not, judged against the
    // level the steps began at.
    if (overBudget && quality_ != RenderQuality::Lowest) {
      beforeStep_ = before;
      return set(below(quality_));
    }
    options_.automatic = false;
    return set(before->from);
  }
  if (const auto lower = std::exchange(belowTrial_, std::nullopt)) {
    // The level above, tried again: keep it unless it is over budget and the lower one ran faster.
    if (overBudget && *lower < mean * kWorthwhile) {
      patience_ *= 2;
      return set(below(quality_));
    }
    patience_ = 1;
    return std::nullopt;
  }
  if (!before && quality_ != RenderQuality::High) {
    const std::optional<double>& bestAbove = best(above(quality_));
    if (bestAbove && ++windowsBelow_ >= patience_ && !overBudget && mean > *bestAbove * kWorthwhile) {
      belowTrial_ = mean;
      return set(above(quality_));
    }
  }
  if (!overBudget || quality_ == RenderQuality::Lowest) return std::nullopt;
  beforeStep_ = Step{quality_, mean};
  return set(below(quality_));
}

}  // namespace lh
