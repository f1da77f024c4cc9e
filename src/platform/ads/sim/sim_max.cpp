// Max's notifications from the shared simulation.
#include "platform/ads/sim/sim_max.hpp"

namespace lh {
namespace {

// Maps the max interface onto the shared network simulation and turns its answers into max
// notifications. A filled load records its format and unit as ready, and a show uses that record
// up, so each show needs a load before it. Rewarded ads report every step to the registered
// listeners, app-open ads report only their close, and interstitial results can be seen only by
// asking whether an ad is ready.
AdKind kindOf(MaxAdFormat format) {
  switch (format) {
    case MaxAdFormat::Interstitial:
      return AdKind::Interstitial;
    case MaxAdFormat::Rewarded:
      return AdKind::Rewarded;
    case MaxAdFormat::AppOpen:
      return AdKind::AppOpen;
  }
  return AdKind::Interstitial;
}

// What each simulated impression earns and pays out.
constexpr double kRevenuePerImpression = 0.01;
const MaxReward kReward{"coins", 1};

}  // namespace

void SimMax::addSdkInitializedHandler(Owner owner, SdkInitializedHandler handler) {
  initHandlers_.add(std::move(owner), std::move(handler));
}

// The key counts only if it was set before this call, as keyGiven_ is read now. The answer ignores
// its error argument and passes on net_.initialised(), so handlers hear of a failed initialisation
// too.
void SimMax::initializeSdk() {
  net_.initialise(keyGiven_, [this](const std::optional<AdError>&) {
    const MaxSdkConfiguration configuration{net_.initialised()};
    initHandlers_.deliver([&](const SdkInitializedHandler& handler) { handler(configuration); });
  });
}

void SimMax::loadAd(MaxAdFormat format, const std::string& adUnitId) {
  auto answer = [this, format, adUnitId](const std::optional<AdError>& error) {
    // The set holds a unit once, so two filled loads still give one show. A failed load does not
    // remove an ad that was ready before it.
    if (!error) ready_.insert({format, adUnitId});
    if (format != MaxAdFormat::Rewarded) return;
    rewardedListeners_.deliver([&](MaxRewardedListener* l) {
      error ? l->onRewardedAdLoadFailed(adUnitId, *error)
            : l->onRewardedAdLoaded(adUnitId, infoFor(adUnitId));
    });
  };
  net_.loadOnceInitialised(kindOf(format), adUnitId, answer);
}

bool SimMax::hasLoaded(AdKind kind) const {
  for (const auto& [format, adUnitId] : ready_)
    if (kindOf(format) == kind) return true;
  return false;
}

// Both parts must match: the same unit id loaded under another format does not count.
bool SimMax::isAdReady(MaxAdFormat format, const std::string& adUnitId) const {
  return ready_.contains({format, adUnitId});
}

void SimMax::showAd(MaxAdFormat format, const std::string& adUnitId) {
  if (format == MaxAdFormat::Rewarded) return showRewarded(adUnitId);
  // Only the app-open ad's close is reported; interstitials play without notifications here.
  const AdKind kind = kindOf(format);
  // The erase is both the check and the use of the ad: it returns 0 when nothing was ready, and
  // after a 1 a second show without a new load is refused.
  if (ready_.erase({format, adUnitId}) == 0)
    return net_.refuseShow(kind, {AdErrorKind::NotReady, "no ad ready"}, {});
  ShowSteps steps;
  if (format == MaxAdFormat::AppOpen) {
    // The completed flag is ignored, so the close is reported however far the ad ran.
    steps.ended = [this, adUnitId](bool) {
      appOpenHiddenHandlers_.deliver(
          [&](const AppOpenHiddenHandler& handler) { handler(adUnitId, infoFor(adUnitId)); });
    };
  }
  net_.show(kind, std::move(steps));
}

void SimMax::showRewarded(const std::string& adUnitId) {
  // Captured by value in the steps below, together with the unit id and info, so that they do not
  // refer to locals of this method when they run.
  auto each = [this](auto call) { rewardedListeners_.deliver([&](MaxRewardedListener* l) { call(*l); }); };
  const MaxAdInfo info = infoFor(adUnitId);
  auto failed = [each, adUnitId, info](const AdError& error) {
    each([&](MaxRewardedListener& l) { l.onRewardedAdDisplayFailed(adUnitId, error, info); });
  };
  if (ready_.erase({MaxAdFormat::Rewarded, adUnitId}) == 0) {
    return net_.refuseShow(AdKind::Rewarded, {AdErrorKind::NotReady, "no ad ready"}, failed);
  }
  net_.show(
      AdKind::Rewarded,
      {.started =
           [each, adUnitId, info] {
             // Listeners all hear that the ad is displayed before any hears of its revenue.
             each([&](MaxRewardedListener& l) { l.onRewardedAdDisplayed(adUnitId, info); });
             each([&](MaxRewardedListener& l) { l.onRewardedAdRevenuePaid(adUnitId, info); });
           },
       .clicked = [each, adUnitId,
                   info] { each([&](MaxRewardedListener& l) { l.onRewardedAdClicked(adUnitId, info); }); },
       .ended =
           [each, adUnitId, info](bool completed) {
             // The reward comes before the hidden notice and only for a completed ad; a skipped
             // one gives the hidden notice alone.
             if (completed) {
               each([&](MaxRewardedListener& l) { l.onRewardedAdReceivedReward(adUnitId, kReward, info); });
             }
             each([&](MaxRewardedListener& l) { l.onRewardedAdHidden(adUnitId, info); });
           },
       .failed = failed});
}

void SimMax::showMediationDebugger() { net_.openScreen(SimScreen::MediationDebugger); }

void SimMax::addRewardedListener(OwnedListener<MaxRewardedListener> listener) {
  rewardedListeners_.add(listener.owner(), listener.get());
}

void SimMax::addAppOpenHiddenHandler(Owner owner, AppOpenHiddenHandler handler) {
  appOpenHiddenHandlers_.add(std::move(owner), std::move(handler));
}

// Built from the unit id alone, so every notification about a unit carries equal info.
MaxAdInfo SimMax::infoFor(const std::string& adUnitId) const {
  return {adUnitId, "sim", kRevenuePerImpression};
}

}  // namespace lh
