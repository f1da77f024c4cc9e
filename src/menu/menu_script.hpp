// The main menu: its dialogs, the coin display, the chosen truck and the coin grant.
#pragma once

#include <vector>

#include "core/reward_receivers.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

/// Button handlers that "click" play the audio source on this object itself (its first one).
class MenuScript : public Behaviour, public CoinRewardReceiver {
 public:
  Ref<AudioSource> sound;
  Ref<AudioSource> rewardAud;
  Ref<GameObject> menuDailog;
  Ref<GameObject> garageDailog;
  Ref<GameObject> exitDialog;
  Ref<GameObject> PrivacyDialog;
  Ref<GameObject> NotEnoughPanelDailog;
  /// The 16 truck objects, by truck slot.
  std::vector<Ref<GameObject>> Trucks;
  Ref<Text> CoinText;

  void references(ReferenceVisitor& v) const override;

  /// Menu dialog shown; the truck stored in "car" shown.
  void start() override;
  /// The coin display follows the stored balance every frame.
  void update() override;

  /// The coin grant: 1000 more coins (no save) and the garage opens, whichever dialog was up.
  void MyCoinsGet() override;
  /// Raises "unlock" and reloads the running scene.
  void My_levelsGet();
  void playClick();
  void playReward();
  void playBtnScript();
  void moreBtnScript();
  void rateBtnScript();
  void privacyBtnScript();
  void QuitBtnScript();
  void noBtnScript();
  void yesBtnScript();
  /// Shows the garage and hides nothing.
  void BackBtnScript();
  /// Does nothing: okBtnScript is what closes the not-enough-coins dialog.
  void oknotEnoughBtnSript() {}
  void okBtnScript();
  /// Deletes every stored key (no save).
  void playerprefsdelete();

 private:
  Ref<GameObject> truck;
};

}  // namespace lh
