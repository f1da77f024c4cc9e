// Turns, countdowns and outcomes of the ads on screen.
#include "desktop/ads/overlay_ad_presenter.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/main_thread_queue.hpp"
#include "platform/engine/time.hpp"

namespace lh {

std::string adKindTitle(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded:
      return "Rewarded video";
    case AdKind::Interstitial:
      return "Interstitial";
    case AdKind::AppOpen:
      return "App open ad";
    case AdKind::Banner:
      return "Banner";
  }
  return "Ad";
}

void OverlayAdPresenter::present(const AdShowRequest& req, std::function<void(ShowOutcome)> done) {
  ads_.push_back({req, std::move(done), time_.realtimeSinceStartup()});
}

double OverlayAdPresenter::secondsLeft(const Ad& ad) const {
  return std::max(0.0, ad.startedAt + ad.request.lengthSeconds - time_.realtimeSinceStartup());
}

std::optional<AdOverlayView> OverlayAdPresenter::showing() const {
  if (ads_.empty()) return std::nullopt;
  const Ad& ad = ads_.front();
  return AdOverlayView{std::string(adNetworkName(ad.request.network)),
                       adKindTitle(ad.request.kind),
                       secondsLeft(ad),
                       ad.request.lengthSeconds,
                       ad.request.kind == AdKind::Rewarded,
                       ad.request.outcome == ShowOutcome::Completed};
}

void OverlayAdPresenter::update() {
  if (ads_.empty() || secondsLeft(ads_.front()) > 0.0) return;
  finish(ads_.front().request.outcome == ShowOutcome::Completed ? ShowOutcome::Completed
                                                                : ShowOutcome::Skipped);
}

void OverlayAdPresenter::close() {
  if (ads_.empty()) return;
  if (secondsLeft(ads_.front()) <= 0.0) return update();
  finish(ShowOutcome::Skipped);
}

void OverlayAdPresenter::finish(ShowOutcome outcome) {
  Ad ad = std::move(ads_.front());
  ads_.pop_front();
  queue_.post([done = std::move(ad.done), outcome] { done(outcome); }, 0.0);
  // The next ad's countdown starts when it reaches the screen.
  if (!ads_.empty()) ads_.front().startedAt = time_.realtimeSinceStartup();
}

}  // namespace lh
