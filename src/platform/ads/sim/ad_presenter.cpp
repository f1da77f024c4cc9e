// The printed show outcomes.
#include "platform/ads/sim/ad_presenter.hpp"

namespace lh {

// Maps each show outcome to a fixed lowercase word, and a value outside the enum to "?".
std::string_view showOutcomeName(ShowOutcome outcome) {
  switch (outcome) {
    case ShowOutcome::Completed:
      return "completed";
    case ShowOutcome::Skipped:
      return "skipped";
    case ShowOutcome::Failed:
      return "failed";
  }
  return "?";
}

}  // namespace lh
