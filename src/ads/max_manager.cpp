// MaxManager: the SDK's start, the menu's units and requests, and the app-open cycle.
#include "ads/max_manager.hpp"

#include "ads/ad_controller.hpp"
#include "ads/ad_shower.hpp"
#include "ads/max_units.hpp"
#include "core/reward_receivers.hpp"
#include "platform/ads/ad_networks.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/references.hpp"
#include "platform/settings/settings.hpp"

namespace lh {

void MaxManager::start() {
  MaxSdk& max = service<AdNetworks>().max();
  // The network drops the registration when this manager goes, so a notification never reaches it then.
  max.addSdkInitializedHandler(*this, [this](const MaxSdkConfiguration&) { sdkInitialized(); });
  max.setSdkKey(service<const Settings>().maxSdkKey);
  max.initializeSdk();
}

void MaxManager::sdkInitialized() {
  log().info("max SDK initialized");
  LoadInterstitial();
  MaxSdk& max = service<AdNetworks>().max();
  // Registered once: a second notification (the SDK asked to start again before its first answer)
  // would otherwise double the handlers, and with them every reload after a failed load, each round.
  if (!handlersRegistered_) {
    max.addRewardedListener(*this);
    max.addAppOpenHiddenHandler(*this, [this](const std::string& adUnitId, const MaxAdInfo& info) {
      OnAppOpenDismissedEvent(adUnitId, info);
    });
    handlersRegistered_ = true;
  }
  LoadRewardedAd();
  // The app-open ad only gets ready here: it is shown on a resume in the menu when the configuration
  // allows it, never because the menu (and with it a new manager) was loaded again.
  const std::string& appOpen = service<const Settings>().maxAppOpenUnit;
  if (!max.isAdReady(MaxAdFormat::AppOpen, appOpen)) max.loadAd(MaxAdFormat::AppOpen, appOpen);
}

void MaxManager::onApplicationPause(bool paused) {
  if (paused) return;
  const AdInfo* info = AdController::Instance(engine())->GetAdInfo();
  // A resume while another full-screen ad is up (the player came back to it) is no moment for a second.
  if (info && info->appAdOn == 1 && !service<AdNetworks>().fullScreenAdShowing()) ShowAdIfReady();
}

void MaxManager::ShowAdIfReady() {
  MaxSdk& max = service<AdNetworks>().max();
  const std::string& unit = service<const Settings>().maxAppOpenUnit;
  if (max.isAdReady(MaxAdFormat::AppOpen, unit)) {
    max.showAd(MaxAdFormat::AppOpen, unit);
  } else {
    max.loadAd(MaxAdFormat::AppOpen, unit);
  }
}

void MaxManager::OnAppOpenDismissedEvent(const std::string&, const MaxAdInfo&) {
  service<AdNetworks>().max().loadAd(MaxAdFormat::AppOpen, service<const Settings>().maxAppOpenUnit);
}

void MaxManager::ShowInterstitial() {
  showMaxInterstitial(service<AdNetworks>().max(), service<const Settings>(), unyShow);
}

void MaxManager::ShowRewardedAd() {
  if (!showMaxRewarded(service<AdNetworks>().max(), service<const Settings>())) {
    unyShow->requireComponent<AdShower>().ShowRewardedAdsCoin();
    return;
  }
  // Paid at the request, not at the network's reward: closing the ad early still pays.
  coinsUpdate->requireComponent<CoinRewardReceiver>().MyCoinsGet();
  successUnlock->play();
}

void MaxManager::MaxDebug() { service<AdNetworks>().max().showMediationDebugger(); }

void MaxManager::LoadInterstitial() {
  loadMaxInterstitial(service<AdNetworks>().max(), service<const Settings>());
}

void MaxManager::LoadRewardedAd() { loadRewarded(); }

void MaxManager::references(ReferenceVisitor& v) const {
  v.required("unyShow", unyShow);
  v.required("coinsUpdate", coinsUpdate);
  v.required("successUnlock", successUnlock);
}

}  // namespace lh
