// The simulated uny network: placements load and show by the profile; each show uses up its load.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/ads/sim/sim_network.hpp"
#include "platform/ads/uny_ads.hpp"

namespace lh {

/// The game's uny placements, by kind, as the settings name them.
struct UnyPlacements {
  std::string banner;
  std::string interstitial;
  std::string rewarded;
};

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
  /// Which placement is which kind; a placement that is none of them is refused as unknown.
  void setPlacements(UnyPlacements placements) { placements_ = std::move(placements); }
  /// The kind of a placement, or nothing for one the game does not have.
  std::optional<AdKind> placementKind(const std::string& placementId) const;
  /// Whether a placement of `kind` is loaded and not yet shown.
  bool hasLoaded(AdKind kind) const;

  SimNetwork& network() { return net_; }

 private:
  SimNetwork net_;
  UnyPlacements placements_;
  std::set<std::string> loaded_;
  bool bannerVisible_ = false;
  UnyBannerPosition bannerPosition_ = UnyBannerPosition::BottomCenter;
};

}  // namespace lh
