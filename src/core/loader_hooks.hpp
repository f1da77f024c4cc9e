// What the loading screens with ad hooks ask of the objects the scene gives them.
#pragma once

#include "platform/engine/game_object.hpp"

namespace lh {

/// The menu's interstitial router (IntersMenu), asked once the garage's loading bar is full.
class MenuInterstitialHook {
 public:
  virtual ~MenuInterstitialHook() = default;
  virtual void showIntersAd() = 0;
};

/// The drive's exit hook (IntersPangle), asked on the way back to the menu.
class ExitInterstitialHook {
 public:
  virtual ~ExitInterstitialHook() = default;
  virtual void ShowInterstitialAd() = 0;
};

/// The garage's go step (garageUpdation): stores the truck on display and switches to the drive.
class GarageGoStep {
 public:
  virtual ~GarageGoStep() = default;
  virtual void GoButton() = 0;
};

/// The component of `object` that implements `I`, as a handle that dies with it. Throws
/// MissingReference when the object carries none.
template <class I>
Ref<I> requireInterface(const GameObject& object) {
  I& found = object.requireComponent<I>();
  return Ref<I>(found, dynamic_cast<const Object&>(found));
}

}  // namespace lh
