// Uny's events from the shared simulation: init and load results, then start, click and complete.
#include "platform/ads/sim/sim_uny.hpp"

#include <algorithm>

namespace lh {
namespace {
// Maps placement ids to kinds of ad and keeps the set of ids that are loaded. A filled load adds
// its id to the set and a show takes it out, so each show needs a load of its own. Listeners
// belong to a single call: the callbacks handed to the shared network carry them and look them up
// again at each event, skipping any that are gone. Banners stay outside this path, as a visible
// flag and a position.
const AdError kUnknownPlacement{AdErrorKind::InvalidArgument, "no such placement"};
}  // namespace

std::optional<AdKind> SimUny::placementKind(const std::string& placementId) const {
  // Tested first because a kind without a configured placement has an empty id, which an empty
  // argument would match.
  if (placementId.empty()) return std::nullopt;
  if (placementId == placements_.rewarded) return AdKind::Rewarded;
  if (placementId == placements_.interstitial) return AdKind::Interstitial;
  if (placementId == placements_.banner) return AdKind::Banner;
  return std::nullopt;
}

bool SimUny::hasLoaded(AdKind kind) const {
  // The set holds ids only and the kind is worked out on each call, so it follows the current
  // placements. An id that no longer belongs to any of them matches no kind.
  return std::any_of(loaded_.begin(), loaded_.end(),
                     [&](const std::string& placementId) { return placementKind(placementId) == kind; });
}

// Test mode changes nothing here: simulated ads are all test ads.
void SimUny::initialize(const std::string& gameId, bool /*testMode*/,
                        OwnedListener<UnyInitListener> listener) {
  net_.initialise(!gameId.empty(), [listener](const std::optional<AdError>& error) {
    UnyInitListener* l = listener.get();
    if (!l) return;
    if (error) {
      l->onInitializationFailed(error->kind, error->message);
    } else {
      l->onInitializationComplete();
    }
  });
}

void SimUny::load(const std::string& placementId, OwnedListener<UnyLoadListener> listener) {
  auto answer = [this, placementId, listener](const std::optional<AdError>& error) {
    // Recorded before the listener is told, so it can show the ad from onAdLoaded. The set keeps
    // an id once: two loads followed by two shows leave the second show refused as not ready.
    if (!error) loaded_.insert(placementId);
    UnyLoadListener* l = listener.get();
    if (!l) return;
    if (error) {
      l->onAdFailedToLoad(placementId, error->kind, error->message);
    } else {
      l->onAdLoaded(placementId);
    }
  };
  // An unknown placement is refused as an interstitial would be: the kind only files the count.
  const std::optional<AdKind> kind = placementKind(placementId);
  if (!kind) return net_.refuseLoad(AdKind::Interstitial, placementId, kUnknownPlacement, answer);
  net_.loadOnceInitialised(*kind, placementId, answer);
}

void SimUny::show(const std::string& placementId, OwnedListener<UnyShowListener> listener) {
  auto failed = [placementId, listener](const AdError& error) {
    if (auto* l = listener.get()) l->onShowFailure(placementId, error.kind, error.message);
  };
  // The checks run from the general to the particular: an unknown placement is reported as such
  // even before initialisation, and a missing load only after it.
  const std::optional<AdKind> known = placementKind(placementId);
  if (!known) return net_.refuseShow(AdKind::Interstitial, kUnknownPlacement, failed);
  const AdKind kind = *known;
  if (!net_.initialised())
    return net_.refuseShow(kind, {AdErrorKind::NotInitialized, "show before initialisation"}, failed);
  // erase() returns how many ids it removed, so this one call both tests for the load and uses it
  // up. The load is spent even if the show then fails.
  if (loaded_.erase(placementId) == 0)
    return net_.refuseShow(kind, {AdErrorKind::NotReady, "nothing loaded"}, failed);
  net_.show(kind, {.started =
                       [placementId, listener] {
                         if (auto* l = listener.get()) l->onShowStart(placementId);
                       },
                   .clicked =
                       [placementId, listener] {
                         if (auto* l = listener.get()) l->onShowClick(placementId);
                       },
                   .ended =
                       [placementId, listener](bool completed) {
                         // The simulation knows how each show ended, so Undetermined is not sent
                         // from here.
                         auto state = completed ? UnyCompletionState::Completed : UnyCompletionState::Skipped;
                         if (auto* l = listener.get()) l->onShowComplete(placementId, state);
                       },
                   .failed = failed});
}

// Banners carry no events and the game has one: it is simply there or not.
void SimUny::showBanner(const std::string& /*placementId*/) {
  // The profile is asked directly and answered at once, so a banner has no latency and decision
  // hooks hear nothing of it.
  if (!net_.initialised() || !net_.profile().fills(AdKind::Banner)) {
    net_.log("banner not shown");
    return;
  }
  bannerVisible_ = true;
  // Counts successful calls, not appearances: calling twice without hiding in between adds 2.
  ++net_.counts().bannerShows;
  net_.log("banner shown");
}

// The position is kept, so the next banner comes up in the same place unless it is set anew.
void SimUny::hideBanner() { bannerVisible_ = false; }

}  // namespace lh
