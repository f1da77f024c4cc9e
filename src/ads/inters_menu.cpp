// IntersMenu: the menu's interstitial choice.
#include "ads/inters_menu.hpp"

#include "ads/ad_controller.hpp"
#include "ads/ad_shower.hpp"
#include "ads/max_manager.hpp"
#include "ads/odel_ad_shower.hpp"
#include "platform/ads/ad_networks.hpp"
#include "platform/engine/references.hpp"

namespace lh {

void IntersMenu::awake() { service<AdNetworks>().fan().initialize(); }

void IntersMenu::showIntersAd() {
  // The loading bar fills on a timer and may fill while an app-open ad is up: none comes up over it.
  if (service<AdNetworks>().fullScreenAdShowing()) return;
  const AdInfo* info = AdController::Instance(engine())->GetAdInfo();
  if (info && info->odelInter == 1) {
    AdObj->requireComponent<OdelAdShower>().ShowOdelInter();
  } else if (info && info->maxOn == 1) {
    AdObjMax->requireComponent<MaxManager>().ShowInterstitial();
  } else {
    AdObjUny->requireComponent<AdShower>().ShowInterAds();
  }
}

void IntersMenu::references(ReferenceVisitor& v) const {
  v.required("AdObj", AdObj);
  v.required("AdObjUny", AdObjUny);
  v.required("AdObjMax", AdObjMax);
}

}  // namespace lh
