// The desktop's simulated ads: each one takes the screen until the player skips it or it runs out.
#pragma once

#include <optional>
#include <string>

#include "platform/ads/sim/headless_ad_presenter.hpp"

namespace lh {

class Time;

/// What the overlay shows of the ad on screen.
struct AdOverlayView {
  std::string network;  ///< "uny", "max", ...
  std::string kind;     ///< "Rewarded video", "Interstitial", "App open ad", "Banner"
  double secondsLeft = 0.0;
  double lengthSeconds = 0.0;
  /// A rewarded ad pays when watched to the end.
  bool rewarded = false;
  /// Whether watching to the end completes the ad (the network's profile may say it never does).
  bool completes = true;
};

/// The headless presenter's ads, drawn over the window: they count down on the real clock, so they
/// run while the game is frozen and while it stands still behind them, and the player may close
/// the one on screen (skipped, unless its time was already up).
class OverlayAdPresenter : public HeadlessAdPresenter {
 public:
  OverlayAdPresenter(MainThreadQueue& queue, const Time& time) : HeadlessAdPresenter(queue), time_(time) {}

  /// The ad on screen now, if any.
  std::optional<AdOverlayView> showing() const;
  /// The player closed the ad on screen: it ends at the start of the next frame.
  void close() { closeOnScreen(); }

 private:
  const Time& time_;
};

/// "Rewarded video", "Interstitial", "App open ad", "Banner".
std::string adKindTitle(AdKind kind);

}  // namespace lh
