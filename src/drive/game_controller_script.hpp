// The drive controller: places the chosen truck, runs the fuel countdown and its time offer, fails
// the drive when the fuel runs out, and carries out the pause, offer and result panels' buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/reward_receivers.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

/// Button handlers that "click" play the audio source on this object itself (its first one).
class GameControllerScript : public Behaviour, public TimeRewardReceiver {
 public:
  Ref<GameObject> PausePanel;
  /// The on-screen driving controls, and the throttle and brake among them.
  Ref<GameObject> drivoCanvas;
  Ref<GameObject> Gas;
  Ref<GameObject> brake;
  /// The 16 drivable trucks, by truck slot.
  std::vector<Ref<GameObject>> Trucks;
  /// An object with an audio source: the horn.
  Ref<GameObject> hornSound;
  Ref<Text> timerText;
  Ref<GameObject> infiniteImagePanel;
  Ref<GameObject> TimerObject;
  /// Seconds of fuel left (scaled time).
  float MyTimer = 0.0f;
  /// Time limits in seconds; element 0 is the drive's starting time.
  std::vector<float> setTimer;
  /// The placed truck; empty when "car" names no slot.
  Ref<GameObject> truck;
  Ref<GameObject> levelComplete;
  Ref<GameObject> levelFailedPanel;
  Ref<GameObject> TimeRewardRewardedPanel;
  /// Carries the drive's RewardGame.
  Ref<GameObject> RewardObj;
  /// The truck's start: its position and rotation are copied.
  Ref<GameObject> LevelPosition;
  /// Frames in which the time offer ran in this drive.
  std::int32_t rewardCount = 0;

  /// Never sleep; the chosen truck shown and placed; the countdown set; the driving controls shown.
  void start() override;
  /// Countdown, its display, then the time offer or the failure, then the pause panel's muting.
  void update() override;
  /// Routines end with the object; so does the record of the last one started.
  void onDisable() override;

  void pauseBtnScript();
  /// Closes the pause panel or the time offer, whichever is up (the pause panel first).
  void resumeBtnScript();
  /// A refill to 100 seconds: the offer closes and the drive resumes (unless the pause panel is up).
  void noFuel();
  void closePanelFuel();
  /// The time reward: the countdown practically unlimited, the offer closed, the drive resumed
  /// (unless the pause panel is up).
  void My_Rewardtime() override;
  void My_levelsGet();
  void replayBtnScript();
  void homeBtnScript();
  /// Loads build index 0.
  void NextButton();
  /// Loads build index 2.
  void nextBtnScript();
  void hornBtnScript();
  /// Deletes every stored key (no save).
  void playerprefsdelete();

 private:
  void playClick();
  void timeOffer();
  void resumeUnlessPaused();
  void startFailure();
  void showFailed();
  Routine levelFailed();

  // Scaled time at which the newest failure routine started.
  std::optional<double> failureStartedAt_;
};

}  // namespace lh
