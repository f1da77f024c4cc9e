// The headless presenter.
#include "platform/ads/sim/headless_ad_presenter.hpp"

#include <utility>

namespace lh {

void HeadlessAdPresenter::present(const AdShowRequest& req, std::function<void(ShowOutcome)> done) {
  queue_.post([done = std::move(done), outcome = req.outcome] { done(outcome); }, req.lengthSeconds);
}

}  // namespace lh
