// The menu's ad objects, their references and the coin controls.
#include "scenes/menu_ads.hpp"

#include "ads/ad_shower.hpp"
#include "ads/ads_manager.hpp"
#include "ads/idle_ad_hooks.hpp"
#include "ads/inters_menu.hpp"
#include "ads/max_manager.hpp"
#include "ads/mediation_manager.hpp"
#include "ads/momob_interstitials.hpp"
#include "ads/odel_ad_shower.hpp"
#include "ads/reward_adm.hpp"
#include "ads/test_suite.hpp"
#include "menu/menu_script.hpp"
#include "scenes/menu_canvas.hpp"
#include "scenes/menu_screen.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {

using scene::call;

// Creates the menu's ad objects and links them in dependency order. The uny shower, the reward
// component and the menu script come from the screen, which must already hold all three, since
// they are dereferenced unchecked. The max and odel objects follow, then the router that refers to
// them and to uny, then the mediation object that refers to the router. The coin buttons come last
// because their handlers bind to the finished max and odel components. The result carries plain
// pointers to components that live on the scene's objects.
MenuAds buildMenuAds(Engine& e, const MenuCanvas& m, const MenuScreen& screen) {
  GameObject& menuManager = screen.menu->gameObject();
  GameObject& uny = screen.adShower->gameObject();
  MenuAds ads;

  GameObject& maxObject = e.createObject("MaxManager");
  ads.max = &maxObject.addComponent<MaxManager>();
  ads.max->unyShow = uny;
  ads.max->coinsUpdate = menuManager;
  ads.max->successUnlock = scene::sound(e, "SuccessSound", &maxObject, makeClip("success", 1.0));

  GameObject& odelObject = e.createObject("OdelAdShower");
  ads.odel = &odelObject.addComponent<OdelAdShower>();
  ads.odel->coinsUpdate = menuManager;
  ads.odel->successUnlock = scene::sound(e, "SuccessSound", &odelObject, makeClip("success", 1.0));
  ads.odel->AdObjUny = uny;

  GameObject& routerObject = e.createObject("IntersMenu");
  ads.router = &routerObject.addComponent<IntersMenu>();
  ads.router->AdObj = odelObject;
  ads.router->AdObjUny = uny;
  ads.router->AdObjMax = maxObject;

  auto& mediation = e.createObject("MediationManager").addComponent<MediationManager>();
  mediation.AdObjInters = routerObject;
  mediation.AdObjReward = screen.rewardAdm->gameObject();

  ads.adsManager = &e.createObject("AdsManager").addComponent<AdsManager>();
  ads.testSuite = &e.createObject("TestSuite").addComponent<TestSuite>();
  ads.intersBtn = &e.createObject("IntersBtn").addComponent<IntersBtn>();
  e.createObject("InterScr").addComponent<InterScr>();
  e.createObject("FANManager").addComponent<FANManager>();

  // One control per menu entry of a rewarded ad; the free-coins button is the uny one. A pending uny
  // backup mark from an earlier odel request would keep uny from paying, so each clears it first.
  GameObject& offers = scene::panel(e, "CoinOffers", m.menuDialog, {430, 0}, {240, 260});
  RewardAdm& reward = *screen.rewardAdm;
  MenuScript& menu = *screen.menu;
  // The ad request sits last in the handler list, behind both RewardAdm calls, because it must
  // find the backup mark already cleared; moving it forward would let a stale mark block the
  // payout.
  auto offer = [&](const char* name, const char* label, float y, std::function<void()> entry) {
    scene::button(e, name, &offers, label, {0, y},
                  {call(reward, &RewardAdm::countBtnRewardClick), call(reward, &RewardAdm::ShowReward),
                   call(menu, &MenuScript::playClick), std::move(entry)},
                  {220, 60});
  };
  // Rows 80 apart with buttons 60 high leave gaps of 20, and the outer edges at 80 + 30 = 110 stay
  // inside the panel's half height of 130.
  offer("MaxCoinsButton", "Coins: max", 80, call(*ads.max, &MaxManager::ShowRewardedAd));
  offer("OdelCoinsButton", "Coins: odel", 0, call(*ads.odel, &OdelAdShower::ShowOdelRewardCoins));
  offer("OdelVideoButton", "Video: odel", -80, call(*ads.odel, &OdelAdShower::ShowOdelReward));
  return ads;
}

}  // namespace lh
