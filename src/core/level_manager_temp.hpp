// The menu's timed loading bar: it fills, asks the menu's interstitial router once, and three seconds
// later performs the garage's go step.
#pragma once

#include <cstdint>

#include "core/loader_hooks.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

class LevelManagerTemp : public Behaviour {
 public:
  /// Fills by one unit per second of scaled time, from its value up to its maximum.
  Ref<Slider> loadingBar;
  Ref<GameObject> pLoading;
  /// Carries the menu's interstitial router (a MenuInterstitialHook).
  Ref<GameObject> adObj;
  bool isStart = false;
  /// Interstitials asked for, and go steps performed, so far.
  std::int32_t doneShow = 0;
  std::int32_t donePlay = 0;
  /// The garage controller on `player`, taken at the first frame.
  Ref<GarageGoStep> garageUpdate;
  Ref<GameObject> player;

  void references(ReferenceVisitor& v) const override;

  void start() override;
  /// While the bar runs: fills it, or once it is full asks for the interstitial and schedules the go step.
  void update() override;

  /// Starts the timed bar and shows the loading screen; a second press changes nothing.
  void ButtonLoadScene();

 private:
  void showAd();
  /// Reached only through the delayed call "goButton".
  void goButton();
};

}  // namespace lh
