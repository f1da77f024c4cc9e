// The menu's ad managers and routers, and one coin control for each way the menu asks for a rewarded ad.
#pragma once

namespace lh {

class AdsManager;
class Engine;
class IntersBtn;
class IntersMenu;
class MaxManager;
class OdelAdShower;
class TestSuite;
struct MenuCanvas;
struct MenuScreen;

/// The managers the loading screen and the ad tools reach; every pointer is set.
struct MenuAds {
  IntersMenu* router = nullptr;
  MaxManager* max = nullptr;
  OdelAdShower* odel = nullptr;
  AdsManager* adsManager = nullptr;
  TestSuite* testSuite = nullptr;
  IntersBtn* intersBtn = nullptr;
};

/// Creates "MaxManager" and "OdelAdShower" (each paying the menu's coin reward, with its success sound
/// under it), "IntersMenu", "MediationManager" (it lives for the run; a later menu's copy removes
/// itself), "AdsManager", "TestSuite", "IntersBtn", "InterScr" and "FANManager". The menu dialog gets
/// "CoinOffers" beside the free-coins button (the uny entry): "MaxCoinsButton", "OdelCoinsButton" and
/// "OdelVideoButton". Each coin control counts the click and clears a stale uny backup mark first.
MenuAds buildMenuAds(Engine& e, const MenuCanvas& canvas, const MenuScreen& screen);

}  // namespace lh
