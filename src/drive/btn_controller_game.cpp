// BtnControllerGame: the reward poll and the marks of the reward, pause and resume buttons.
#include "drive/btn_controller_game.hpp"

#include "core/keys.hpp"
#include "core/scene_names.hpp"
#include "drive/game_controller_script.hpp"
#include "platform/engine/references.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

void BtnControllerGame::update() {
  Prefs& store = service<Prefs>();
  getPauseGame = store.getInt(keys::getPauseGame);
  getRewardShow = store.getInt(keys::getRewardShow);
  // The stored mark counts as a flag, not an amount: 1 or 3 alike grants one reward, and the 0
  // written below stops the next frame from granting another.
  if (getRewardShow < 1) return;
  gameManager->requireComponent<GameControllerScript>().My_Rewardtime();
  getRewardShow = 0;
  store.setInt(keys::getRewardShow, 0);
  store.save();
}

void BtnControllerGame::btnRewardClicked() {
  // Counts from this object's own field, not from the store, so the first press after a scene load
  // writes 1 whatever was stored before.
  ++getRewardGame;
  Prefs& store = service<Prefs>();
  store.setInt(keys::getRewardGame, getRewardGame);
  store.save();
}

void BtnControllerGame::btnPauseClicked() {
  getPauseGame = 0;
  Prefs& store = service<Prefs>();
  store.setInt(keys::getPauseGame, 0);
  store.save();
}

void BtnControllerGame::btnResume() {
  // Builds on the copy update() last read: after a pause wrote 0 this stores 1, and a second
  // resume without a pause stores 2.
  ++getPauseGame;
  Prefs& store = service<Prefs>();
  store.setInt(keys::getPauseGame, getPauseGame);
  store.save();
  store.deleteKey(keys::getRewardGame);
  store.deleteKey(keys::getRewardShow);
}

void BtnControllerGame::GoButton() { scenes().loadScene(gameScenes::menu.name); }

void BtnControllerGame::references(ReferenceVisitor& v) const { v.required("gameManager", gameManager); }

}  // namespace lh
