// Remote configuration fetch, uny initialisation, keeping its two ads loaded, and rewarded payouts.
#include "ads/ad_controller.hpp"

#include <utility>

#include "core/keys.hpp"
#include "core/single_instance.hpp"
#include "platform/ads/ad_networks.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log_excerpt.hpp"
#include "platform/engine/references.hpp"
#include "platform/net/http_client.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

Ref<AdController>& AdController::Instance(Engine& engine) { return instanceSlot<AdController>(engine); }

// Starts the configuration fetch, from which the rest follows: a record with showAd equal to 1
// initialises uny, and its completion callback requests the first two ads.
void AdController::awake() {
  // A second copy from a reload of the scene goes; the live controller and its state stay as they are.
  if (!claimSingleInstance(*this, Instance(engine()))) return;
  // Cleared before the fetch, so that after a failed one adInfo is still empty.
  adInfo.reset();
  startRoutine("FetchAdInfo", FetchAdInfo([this](std::optional<AdInfo> info) { adInfo = std::move(info); }));
}

// Suspends until the request is done. A failed request or an unreadable document ends the routine
// without calling retrievedAdInfo; an empty document calls it with nullopt.
Routine AdController::FetchAdInfo(std::function<void(std::optional<AdInfo>)> retrievedAdInfo) {
  auto request = service<HttpClient>().get(jsonLink);
  co_await request;
  if (!request->ok()) {
    log().warning("ad configuration unavailable: " + request->error());
    co_return;
  }
  const auto result = AdInfo::reader().read(request->body(), log());
  if (result.outcome == JsonReadOutcome::Failed) {
    log().warning("ad configuration ignored: " + result.error);
    co_return;
  }
  if (result.outcome == JsonReadOutcome::NoRecord)
    log().warning("ad configuration ignored: the document is empty");
  retrievedAdInfo(result.outcome == JsonReadOutcome::Record ? std::optional<AdInfo>(result.record)
                                                            : std::nullopt);
  // Reads the member, not the local result, so it depends on the callback from awake having stored
  // the record during the call just above.
  if (!adInfo) co_return;
  _androidGameId = std::to_string(adInfo->androidGameId);
  if (adInfo->showAd == 1) {
    InitializeAds();
  } else {
    log().info("Ad is Turned off from server");
  }
}

// The ids must be copied before initialize, since the later load, show and banner calls read these
// fields. The outcome arrives through onInitializationComplete or onInitializationFailed.
void AdController::InitializeAds() {
  _gameId = _androidGameId;
  _adUnitId_Banner = _androidAdUnitId_Banner;
  _adUnitId_Interstitial = _androidAdUnitId_Interstitial;
  _adUnitId_Rewarded = _androidAdUnitId_Rewarded;
  service<AdNetworks>().uny().initialize(_gameId, false, *this);
}

void AdController::onInitializationComplete() {
  log().info("uny Ads initialization complete.");
  service<AdNetworks>().uny().setBannerPosition(UnyBannerPosition::TopCenter);
  LoadInterstitial();
  LoadRewarded();
}

void AdController::onInitializationFailed(AdErrorKind error, const std::string& message) {
  log().error("uny Ads Initialization Failed: " + std::string(adErrorKindName(error)) + " - " +
              logExcerpt(message));
}

void AdController::LoadInterstitial() {
  // Sets the flag and tests its old value in one step: a call made while a load is still
  // unanswered does nothing. loadAnswered clears the flag.
  if (std::exchange(interstitialLoading_, true)) return;
  service<AdNetworks>().uny().load(_adUnitId_Interstitial, *this);
}

void AdController::LoadRewarded() {
  if (std::exchange(rewardedLoading_, true)) return;
  service<AdNetworks>().uny().load(_adUnitId_Rewarded, *this);
}

void AdController::loadAnswered(const std::string& placementId) {
  if (placementId == _adUnitId_Interstitial) interstitialLoading_ = false;
  if (placementId == _adUnitId_Rewarded) rewardedLoading_ = false;
}

void AdController::onAdLoaded(const std::string& placementId) { loadAnswered(placementId); }

void AdController::onAdFailedToLoad(const std::string& placementId, AdErrorKind, const std::string&) {
  // Must come before the retries: with the flag still set, LoadInterstitial and LoadRewarded would
  // return at once and the placement would never be loaded again.
  loadAnswered(placementId);
  // Retried at once and without limit; events come through the main-thread queue and one load per
  // placement is under way at a time, so at most one attempt per frame and placement.
  if (placementId == _adUnitId_Interstitial) LoadInterstitial();
  if (placementId == _adUnitId_Rewarded) LoadRewarded();
}

// Either placement is loaded again, but only a failed rewarded ad opens the dialog and is logged;
// a failed interstitial passes silently.
void AdController::onShowFailure(const std::string& placementId, AdErrorKind error,
                                 const std::string& message) {
  if (placementId == _adUnitId_Interstitial) LoadInterstitial();
  if (placementId != _adUnitId_Rewarded) return;
  NoAdsDialogCanvas->setActive(true);
  log().info("noAds Scene on game active");
  log().error("uny rewarded ad failed to show: " + std::string(adErrorKindName(error)) + " - " +
              logExcerpt(message));
  LoadRewarded();
}

// Requests the next ad as soon as the current one starts, so it can load while this one is on
// screen.
void AdController::onShowStart(const std::string& placementId) {
  if (placementId == _adUnitId_Interstitial) LoadInterstitial();
  if (placementId == _adUnitId_Rewarded) LoadRewarded();
}

void AdController::onShowClick(const std::string&) {}

void AdController::onShowComplete(const std::string& placementId, UnyCompletionState state) {
  // Only a rewarded ad watched to completion pays; any other completion state gives nothing.
  if (placementId == _adUnitId_Rewarded && state == UnyCompletionState::Completed) rewardedCompleted();
}

// Picks the payout from flags in the stored settings, read afresh at each completion. The two
// branches are tested independently, so one ad can pay both: menuScene 1, getBackupReward 0,
// gameScene 1 and getRewardGame 1 raise getReward and getRewardShow by one each.
void AdController::rewardedCompleted() {
  // Does nothing if the load requested when the show started is still under way.
  LoadRewarded();
  Prefs& store = service<Prefs>();
  menuScene = store.getInt(keys::menuScene);
  gameScene = store.getInt(keys::gameScene);
  getBackupReward = store.getInt(keys::getBackupReward);
  getRewardGame = store.getInt(keys::getRewardGame);
  // A getBackupReward above zero blocks the menu payout.
  if (menuScene >= 1 && getBackupReward <= 0) {
    successUnlock->play();
    ++getReward;
    store.setInt(keys::getReward, getReward);
    store.save();
  }
  if (gameScene >= 1 && getRewardGame >= 1) {
    successUnlock->play();
    ++getRewardShow;
    store.setInt(keys::getRewardShow, getRewardShow);
    store.save();
    // Uses up the request, in the member and in the store, so another completed ad does not pay in
    // the game until getRewardGame is set again.
    getRewardGame = 0;
    store.setInt(keys::getRewardGame, 0);
    store.save();
  }
}

void AdController::ShowInterstitialAd() {
  if (showAllowed()) service<AdNetworks>().uny().show(_adUnitId_Interstitial, *this);
}

void AdController::ShowRewardedAd() {
  if (showAllowed()) service<AdNetworks>().uny().show(_adUnitId_Rewarded, *this);
}

void AdController::ShowBannerAd() {
  if (showAllowed()) service<AdNetworks>().uny().showBanner(_adUnitId_Banner);
}

// Hiding does not ask showAllowed, so a banner already on screen can be taken down even when
// showing is no longer allowed.
void AdController::HideBannerAd() { service<AdNetworks>().uny().hideBanner(); }

// Both are dereferenced above without a null check, hence reported as required.
void AdController::references(ReferenceVisitor& v) const {
  v.required("successUnlock", successUnlock);
  v.required("NoAdsDialogCanvas", NoAdsDialogCanvas);
}

}  // namespace lh
