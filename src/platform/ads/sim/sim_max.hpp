// The simulated max network: units shared by every caller, notifications to every live registration.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "platform/ads/max_sdk.hpp"
#include "platform/ads/sim/handler_list.hpp"
#include "platform/ads/sim/sim_network.hpp"

namespace lh {

// Simulates max with one shared network core, a set of ready units and a handler list for each
// sort of notification. Readiness belongs to the format and unit id, not to the caller that loaded
// it, so one caller's show uses up an ad that another loaded.
class SimMax : public MaxSdk {
 public:
  SimMax(MainThreadQueue& queue, AdPresenter& presenter, Log& log)
      : net_(AdNetwork::Max, queue, presenter, log) {}

  void addSdkInitializedHandler(Owner owner, SdkInitializedHandler handler) override;
  // Only whether the key is non-empty is kept; a later empty key takes it back.
  void setSdkKey(const std::string& sdkKey) override { keyGiven_ = !sdkKey.empty(); }
  void initializeSdk() override;
  void loadAd(MaxAdFormat format, const std::string& adUnitId) override;
  bool isAdReady(MaxAdFormat format, const std::string& adUnitId) const override;
  void showAd(MaxAdFormat format, const std::string& adUnitId) override;
  void showMediationDebugger() override;
  void addRewardedListener(OwnedListener<MaxRewardedListener> listener) override;
  void addAppOpenHiddenHandler(Owner owner, AppOpenHiddenHandler handler) override;

  /// Whether some unit of `kind` holds an ad ready to show.
  bool hasLoaded(AdKind kind) const;

  SimNetwork& network() { return net_; }

 private:
  MaxAdInfo infoFor(const std::string& adUnitId) const;
  void showRewarded(const std::string& adUnitId);

  SimNetwork net_;
  bool keyGiven_ = false;
  // Units with an ad ready: added by a filled load, removed when a show begins.
  std::set<std::pair<MaxAdFormat, std::string>> ready_;
  HandlerList<SdkInitializedHandler> initHandlers_;
  // Bare pointers, each registered together with its owner; the list does not own the listeners.
  HandlerList<MaxRewardedListener*> rewardedListeners_;
  HandlerList<AppOpenHiddenHandler> appOpenHiddenHandlers_;
};

}  // namespace lh
