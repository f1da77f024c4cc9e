// The drive's reward, pause and resume marks in the stored settings, and the poll that turns a
// completed rewarded ad into the time reward.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class BtnControllerGame : public Behaviour {
 public:
  /// The object that carries the GameControllerScript.
  Ref<GameObject> gameManager;
  /// Copy of the stored "getRewardShow", read each frame.
  std::int32_t getRewardShow = 0;
  /// Reward-button presses in this load of the scene.
  std::int32_t getRewardGame = 0;
  /// Copy of the stored "getPauseGame", read each frame.
  std::int32_t getPauseGame = 0;

  void references(ReferenceVisitor& v) const override;

  /// A posted "getRewardShow" grants the time reward once, then is written 0 and saved.
  void update() override;

  /// Marks that the drive asked for a time reward: "getRewardGame" = presses so far, saved.
  void btnRewardClicked();
  /// "getPauseGame" = 0, saved.
  void btnPauseClicked();
  /// "getPauseGame" + 1, saved; then both reward marks deleted, so a later completion pays nothing here.
  void btnResume();
  /// Loads "Menu"; the time scale is left as it is.
  void GoButton();
};

}  // namespace lh
