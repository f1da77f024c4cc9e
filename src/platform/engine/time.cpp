// Advancing the clocks by one frame, and counting the fixed steps it runs.
#include "platform/engine/time.hpp"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {
// Frame lengths that are whole steps (1/60, 1/30 s) must give exactly that many steps every frame;
// a millionth of a step absorbs the rounding of the sums.
constexpr double kRoundingSlack = 1e-6;
}  // namespace

void Time::advance(double realSeconds) {
  const double real = std::max(0.0, realSeconds);
  realTime_ += real;
  unscaledDelta_ = real;
  delta_ = unscaledDelta_ * scale_;
  unscaledTime_ += unscaledDelta_;
  time_ += delta_;
  ++frame_;
  // Kept apart from time_: a sum that stays below one step rounds far less than the total does.
  fixedPending_ += delta_;
  const double due = std::floor(fixedPending_ / kFixedStep + kRoundingSlack);
  fixedPending_ -= due * kFixedStep;
  fixedSteps_ = static_cast<int>(due);
}

void Time::standStill(double realSeconds) {
  realTime_ += std::max(0.0, realSeconds);
  unscaledDelta_ = 0.0;
  delta_ = 0.0;
  fixedSteps_ = 0;
}

}  // namespace lh
