// The ads' turns, countdowns, ends and the cover they hold over the game.
#include "platform/ads/sim/headless_ad_presenter.hpp"

#include <utility>

namespace lh {

void HeadlessAdPresenter::present(const AdShowRequest& req, Done done) {
  ads_.push_back({req, std::move(done), nextId_++, 0.0});
  if (ads_.size() == 1) {
    queue_.cover();
    reachScreen();
  }
}

void HeadlessAdPresenter::reachScreen() {
  Ad& ad = ads_.front();
  ad.startedAt = queue_.now();
  postEnd(ad.id, false, ad.request.lengthSeconds);
}

// The ad's end goes on while the game stands still, and never reaches a presenter that is gone.
void HeadlessAdPresenter::postEnd(std::uint64_t id, bool closed, double inSeconds) {
  queue_.postWhileCovered(
      [this, alive = std::weak_ptr<char>(alive_), id, closed] {
        if (!alive.expired()) end(id, closed);
      },
      inSeconds);
}

void HeadlessAdPresenter::closeOnScreen() {
  if (ads_.empty()) return;
  postEnd(ads_.front().id, true, 0.0);
}

void HeadlessAdPresenter::end(std::uint64_t id, bool closed) {
  if (ads_.empty() || ads_.front().id != id) return;
  Ad ad = std::move(ads_.front());
  ads_.pop_front();
  const double shown = queue_.now() - ad.startedAt;
  const bool timeUp = !closed || shown >= ad.request.lengthSeconds;
  const ShowOutcome outcome =
      timeUp && ad.request.outcome == ShowOutcome::Completed ? ShowOutcome::Completed : ShowOutcome::Skipped;
  if (ads_.empty()) {
    queue_.uncover();
  } else {
    reachScreen();
  }
  ad.done(outcome, shown);
}

}  // namespace lh
