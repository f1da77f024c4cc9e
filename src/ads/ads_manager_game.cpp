// AdsManagerGame: the drive's interstitial choice.
#include "ads/ads_manager_game.hpp"

#include "ads/ad_controller.hpp"
#include "ads/ad_shower.hpp"
#include "ads/game_ad_odel.hpp"
#include "platform/engine/references.hpp"

namespace lh {

// Chooses the network for the drive's interstitial afresh at each request, from the configuration
// held at that moment.
void AdsManagerGame::ShowInterstitialAd() {
  const AdInfo* info = AdController::Instance(engine())->GetAdInfo();
  // The pointer is tested first because it is null until a fetch delivers; odelInter 2 goes to
  // uny, like 0.
  if (info && info->odelInter == 1) {
    AdObj->requireComponent<GameAdOdel>().ShowInterAds();
  } else {
    AdObjUny->requireComponent<AdShower>().ShowInterAds();
  }
}

void AdsManagerGame::references(ReferenceVisitor& v) const {
  v.required("AdObj", AdObj);
  v.required("AdObjUny", AdObjUny);
}

}  // namespace lh
