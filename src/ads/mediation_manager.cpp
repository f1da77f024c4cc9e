// MediationManager: the momob start, its adapters and the app-open ad on each return.
#include "ads/mediation_manager.hpp"

#include "ads/ad_controller.hpp"
#include "ads/app_open_ad_manager.hpp"
#include "ads/inters_menu.hpp"
#include "ads/reward_adm.hpp"
#include "core/single_instance.hpp"
#include "platform/ads/ad_networks.hpp"
#include "platform/engine/references.hpp"

namespace lh {

Ref<MediationManager>& MediationManager::Instance(Engine& engine) {
  return instanceSlot<MediationManager>(engine);
}

void MediationManager::awake() {
  if (claimSingleInstance(*this, Instance(engine()))) {
    log().debug("again");
  } else {
    log().debug("not again");
  }
}

void MediationManager::start() {
  MomobAds& momob = service<AdNetworks>().momob();
  momob.initialize(*this, [this](const MomobInitStatus& status) { initializationComplete(status); });
  momob.addAppStateHandler(*this, [this](MomobAppState state) { OnAppStateChanged(state); });
}

void MediationManager::initializationComplete(const MomobInitStatus& status) {
  for (const auto& [name, adapter] : status) {
    if (adapter.state != MomobAdapterState::Ready) {
      log().info("Adapter: " + name + " not ready.");
      continue;
    }
    log().info("Adapter: " + name + " is initialized.");
    // A missing reference stops the handler here, before this adapter's app-open load.
    AdObjInters->requireComponent<IntersMenu>().RequestInterstitial();
    AdObjReward->requireComponent<RewardAdm>().RequestReward();
    AppOpenAdManager::of(engine()).LoadAd();
  }
}

void MediationManager::OnAppStateChanged(MomobAppState state) {
  log().info("App State is " + std::string(momobAppStateName(state)));
  if (state != MomobAppState::Foreground) return;
  const AdInfo* info = AdController::Instance(engine())->GetAdInfo();
  // Back to a full-screen ad that is still up: the app-open ad would come up over it.
  if (info && info->appAdAdmob == 1 && !service<AdNetworks>().fullScreenAdShowing())
    AppOpenAdManager::of(engine()).ShowAdIfAvailable();
}

void MediationManager::references(ReferenceVisitor& v) const {
  v.required("AdObjInters", AdObjInters);
  v.required("AdObjReward", AdObjReward);
}

}  // namespace lh
