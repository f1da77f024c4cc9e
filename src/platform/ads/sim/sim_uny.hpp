// The simulated uny network: placements load and show by the profile; each show uses up its load.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/ads/sim/sim_network.hpp"
#include "platform/ads/uny_ads.hpp"

namespace lh {

/// The kind of a placement comes from its id: one containing "reward" is rewarded, one containing
/// "banner" a banner (either case), any other an interstitial.
AdKind unyPlacementKind(const std::string& placementId);

class SimUny : public UnyAds {
 public:
  SimUny(MainThreadQueue& queue, AdPresenter& presenter, Log& log)
      : net_(AdNetwork::Uny, queue, presenter, log) {}

  void initialize(const std::string& gameId, bool testMode, OwnedListener<UnyInitListener> listener) override;
  void setBannerPosition(UnyBannerPosition position) override { bannerPosition_ = position; }
  void load(const std::string& placementId, OwnedListener<UnyLoadListener> listener) override;
  void show(const std::string& placementId, OwnedListener<UnyShowListener> listener) override;
  void showBanner(const std::string& placementId) override;
  void hideBanner() override;

  /// Where the banner is on screen, or nothing while it is hidden.
  std::optional<UnyBannerPosition> banner() const {
    return bannerVisible_ ? std::optional(bannerPosition_) : std::nullopt;
  }
  SimNetwork& network() { return net_; }

 private:
  SimNetwork net_;
  std::set<std::string> loaded_;
  bool bannerVisible_ = false;
  UnyBannerPosition bannerPosition_ = UnyBannerPosition::BottomCenter;
};

}  // namespace lh
