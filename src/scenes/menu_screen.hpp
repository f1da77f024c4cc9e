// The main menu screen: its dialogs' content and buttons, the coin display, the title and its scripts.
#pragma once

#include "core/truck_slots.hpp"

namespace lh {

class AdShower;
class Engine;
class MenuScript;
class RewardAdm;
struct MenuCanvas;

/// The menu's script objects that the ad managers and the coin controls reach.
struct MenuScreen {
  MenuScript* menu = nullptr;
  RewardAdm* rewardAdm = nullptr;
  AdShower* adShower = nullptr;
};

/// Fills the menu, exit, privacy, not-enough-coins and update panels and the coin panel
/// ("Canvas/CoinPanel/CoinText"), types the title ("Canvas/MenuDialog/Title"), and creates the
/// menu's script objects: "MenuManager" (MenuScript, with the reward sound and the music under it),
/// "BtnController", "Policy", "RewardAdm" and "AdShower". `trucks` are the showroom's.
MenuScreen buildMenuScreen(Engine& e, const MenuCanvas& canvas, const TruckList& trucks);

}  // namespace lh
