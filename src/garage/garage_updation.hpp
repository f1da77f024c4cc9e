// The garage: browse the 16 trucks one at a time, unlock them with coins, choose one and go.
#pragma once

#include "core/garage_screen.hpp"
#include "core/loader_hooks.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"

namespace lh {

/// Keeps no truck index: the truck on display is whichever truck object is shown. The click sound
/// is the audio source on this object itself (its first one).
class garageUpdation : public Behaviour, public GarageGoStep {
 public:
  /// The dialogs, arrows, Go button, trucks and buy buttons this garage shows and hides.
  GarageScreen screen;
  Ref<AudioSource> successUnlock;
  Ref<AudioSource> failUnlock;

  void references(ReferenceVisitor& v) const override;

  /// Every opening starts on truck 0 with the left arrow hidden and Go available.
  void onEnable() override;

  /// Shows the previous truck; nothing more on truck 0.
  void left();
  /// Shows the next truck; nothing more on truck 15 (no wrap).
  void right();
  /// Unlocks truck N (1 to 15) for 1000 of "coinsReward".
  void purchaseFtns1(int ButtonNumber);
  /// Unlocks truck N (1 to 15) for N × 1000 of "coins", the store credit the garage shows.
  void purchaseIAP(int ButtonNumber);
  /// The same as purchaseIAP.
  void purchaseIAPSuc(int ButtonNumber);
  /// Opens Go on truck N for this view only: nothing is paid or stored.
  void purchaseIAPSucPaid(int ButtonNumber);
  /// Stores the truck on display in "car" (no save) and switches to "Game".
  void GoButton() override;
  /// Back to the main menu dialog.
  void BackButton();

 private:
  void playClick();
  /// Shows truck t alone, both arrows, and its buy button or Go as its unlock key says.
  void showTruck(int t);
  void payFromStoreCredit(int truckNumber);
  /// Truck N's buy button; throws std::out_of_range for a number without one, before anything changes.
  const Ref<GameObject>& buyButton(int truckNumber) const;
};

}  // namespace lh
