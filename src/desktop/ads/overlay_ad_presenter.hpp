// The desktop's simulated ads: each one takes the screen until the player skips it or it runs out.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/sim/ad_presenter.hpp"

namespace lh {

class MainThreadQueue;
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

/// Ads run on the engine's unscaled clock, so they count down while the game is frozen. An ad ends
/// completed when its length has passed (skipped instead where the request's profile outcome is
/// not a completion) and skipped when the player closes it early. Ads asked for while one is on
/// screen wait their turn. Every outcome reaches its caller through the main-thread queue.
class OverlayAdPresenter : public AdPresenter {
 public:
  OverlayAdPresenter(MainThreadQueue& queue, const Time& time) : queue_(queue), time_(time) {}

  void present(const AdShowRequest& req, std::function<void(ShowOutcome)> done) override;

  /// The ad on screen now, if any.
  std::optional<AdOverlayView> showing() const;
  /// Ends the ad on screen once its time is up; call once a frame.
  void update();
  /// The player closed the ad on screen: skipped, unless its time was already up.
  void close();

 private:
  struct Ad {
    AdShowRequest request;
    std::function<void(ShowOutcome)> done;
    double startedAt = 0.0;
  };
  void finish(ShowOutcome outcome);
  double secondsLeft(const Ad& ad) const;

  MainThreadQueue& queue_;
  const Time& time_;
  std::deque<Ad> ads_;
};

/// "Rewarded video", "Interstitial", "App open ad", "Banner".
std::string adKindTitle(AdKind kind);

}  // namespace lh
