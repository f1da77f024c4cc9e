// What the overlay shows of the ad on screen.
#include "desktop/ads/overlay_ad_presenter.hpp"

#include <algorithm>

#include "platform/engine/time.hpp"

namespace lh {

// A kind with no case of its own comes out as the plain "Ad".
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

std::optional<AdOverlayView> OverlayAdPresenter::showing() const {
  const Ad* ad = onScreen();
  if (!ad) return std::nullopt;
  // The end is the start plus the length on the real-time clock: a 30 second ad started at 100 has
  // 2 left at 128. At 131 the difference is -1, and the clamp shows 0 for an ad still on screen
  // past its time.
  const double left = std::max(0.0, ad->startedAt + ad->request.lengthSeconds - time_.realtimeSinceStartup());
  return AdOverlayView{std::string(adNetworkName(ad->request.network)),
                       adKindTitle(ad->request.kind),
                       left,
                       ad->request.lengthSeconds,
                       ad->request.kind == AdKind::Rewarded,
                       ad->request.outcome == ShowOutcome::Completed};
}

}  // namespace lh
