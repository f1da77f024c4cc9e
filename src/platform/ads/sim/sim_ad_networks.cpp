// The bundle of simulated networks.
#include "platform/ads/sim/sim_ad_networks.hpp"

#include <nlohmann/json_fwd.hpp>

#include "platform/ads/sim/sim_fan.hpp"
#include "platform/ads/sim/sim_max.hpp"
#include "platform/ads/sim/sim_momob.hpp"
#include "platform/ads/sim/sim_odel.hpp"
#include "platform/ads/sim/sim_push.hpp"
#include "platform/ads/sim/sim_uny.hpp"

namespace lh {

// Builds five simulated ad networks and a push service on one queue, log and presenter, and
// answers for them as a bundle. The constructor fills a table indexed by AdNetwork with each
// network's shared part and a readiness query, and the calls that take an AdNetwork go through
// that table. The networks also share one set of decision hooks and one count of shows under way,
// both owned here. The push service takes only the log and has no entry in the table.
SimAdNetworks::SimAdNetworks(MainThreadQueue& queue, Log& log, AdPresenter& presenter)
    : uny_(std::make_unique<SimUny>(queue, presenter, log)),
      max_(std::make_unique<SimMax>(queue, presenter, log)),
      odel_(std::make_unique<SimOdel>(queue, presenter, log)),
      momob_(std::make_unique<SimMomob>(queue, presenter, log)),
      fan_(std::make_unique<SimFan>(queue, presenter, log)),
      push_(std::make_unique<SimPush>(log)) {
  // The table keeps plain pointers into objects that the unique_ptr members own, so those members
  // must not be reassigned after construction. The readiness query is wrapped in a function
  // because each network class has its own hasLoaded.
  auto set = [this](AdNetwork network, SimNetwork& shared, std::function<bool(AdKind)> loaded) {
    simulated_[static_cast<std::size_t>(network)] = {&shared, std::move(loaded)};
  };
  set(AdNetwork::Uny, uny_->network(), [uny = uny_.get()](AdKind kind) { return uny->hasLoaded(kind); });
  set(AdNetwork::Max, max_->network(), [max = max_.get()](AdKind kind) { return max->hasLoaded(kind); });
  set(AdNetwork::Odel, odel_->network(), [odel = odel_.get()](AdKind kind) { return odel->hasLoaded(kind); });
  set(AdNetwork::Momob, momob_->network(),
      [momob = momob_.get()](AdKind kind) { return momob->hasLoaded(kind); });
  set(AdNetwork::Fan, fan_->network(), [](AdKind) { return false; });
  // This has to follow the set calls above: network(each) dereferences the table's pointer, which
  // is null until its entry is filled.
  for (AdNetwork each : kAdNetworks) {
    network(each).setScreenOpened([this](AdNetwork from, SimScreen screen) {
      screenHandlers_.deliver([&](const ScreenHandler& handler) { handler(from, screen); });
    });
    // One hooks object for all networks, so that nextRequest numbers requests across the whole
    // bundle and not per network.
    network(each).setDecisionHooks(&decisionHooks_);
    // All networks count in the same int, so fullScreenAdShowing holds while a show of any one of
    // them is under way.
    network(each).setShowsUnderWay(&showsUnderWay_);
  }
}

// Defined here because the header only forward-declares most of the network classes, and
// unique_ptr needs the complete type to destroy them.
SimAdNetworks::~SimAdNetworks() = default;

UnyAds& SimAdNetworks::uny() { return *uny_; }
MaxSdk& SimAdNetworks::max() { return *max_; }
OdelAds& SimAdNetworks::odel() { return *odel_; }
MomobAds& SimAdNetworks::momob() { return *momob_; }
FanAds& SimAdNetworks::fan() { return *fan_; }
PushService& SimAdNetworks::push() { return *push_; }

// The index is not range-checked. A const method can return a mutable network because only the
// table's pointer is const here, not what it points to.
SimNetwork& SimAdNetworks::network(AdNetwork network) const {
  return *simulated_[static_cast<std::size_t>(network)].network;
}

// The parameter hides the method of the same name, hence the explicit this->.
SimAdProfile& SimAdNetworks::profile(AdNetwork network) { return this->network(network).profile(); }
const SimAdProfile& SimAdNetworks::profile(AdNetwork network) const {
  return this->network(network).profile();
}

const SimAdStats& SimAdNetworks::stats(AdNetwork network) const { return this->network(network).stats(); }

bool SimAdNetworks::initialised(AdNetwork network) const { return this->network(network).initialised(); }

bool SimAdNetworks::loaded(AdNetwork network, AdKind kind) const {
  return simulated_[static_cast<std::size_t>(network)].loaded(kind);
}

void SimAdNetworks::setUnyPlacements(UnyPlacements placements) { uny_->setPlacements(std::move(placements)); }

void SimAdNetworks::addScreenHandler(Owner owner, ScreenHandler handler) {
  screenHandlers_.add(std::move(owner), std::move(handler));
}

void SimAdNetworks::setLoadObserver(const SimNetwork::LoadObserver& observer) {
  for (AdNetwork each : kAdNetworks) network(each).setLoadObserver(observer);
}

// The parser returns an entry for every network, so this is a full replacement and not a merge: an
// object with only "max" puts the other four back to their defaults.
void SimAdNetworks::applyProfiles(const nlohmann::json& profiles) {
  // Parsed whole before anything is replaced, so a bad value leaves every profile as it was.
  for (auto& [network, profile] : parseSimAdProfiles(profiles)) this->network(network).profile() = profile;
}

// The hook hears every call, even one that repeats the current state, while momob passes on
// changes only. A first call with true thus reaches the hook but no momob handler.
void SimAdNetworks::setAppForeground(bool foreground) {
  if (decisionHooks_.appForeground) decisionHooks_.appForeground(foreground);
  momob_->changeAppState(foreground ? MomobAppState::Foreground : MomobAppState::Background);
}

std::optional<UnyBannerPosition> SimAdNetworks::unyBanner() const { return uny_->banner(); }

bool SimAdNetworks::pushInitialized() const { return push_->initialized(); }

}  // namespace lh
