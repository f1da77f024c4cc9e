// Advancing the clocks by one frame.
#include "platform/engine/time.hpp"

#include <algorithm>

namespace lh {

void Time::advance(double realSeconds) {
  const double real = std::max(0.0, realSeconds);
  realTime_ += real;
  unscaledDelta_ = std::min(real, static_cast<double>(maxDelta_));
  delta_ = unscaledDelta_ * scale_;
  unscaledTime_ += unscaledDelta_;
  time_ += delta_;
  ++frame_;
}

}  // namespace lh
