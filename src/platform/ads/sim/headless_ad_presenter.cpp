// The headless presenter and the printed show outcomes.
#include "platform/ads/sim/headless_ad_presenter.hpp"

#include <utility>

namespace lh {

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

void HeadlessAdPresenter::present(const AdShowRequest& req, std::function<void(ShowOutcome)> done) {
  queue_.post([done = std::move(done), outcome = req.outcome] { done(outcome); }, req.lengthSeconds);
}

}  // namespace lh
