// The menu's interstitial router, asked on the garage's loading screen: odel, max or uny as the
// configuration says.
#pragma once

#include "core/loader_hooks.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class IntersMenu : public Behaviour, public MenuInterstitialHook {
 public:
  /// Carries the menu's odel manager (OdelAdShower).
  Ref<GameObject> AdObj;
  /// Carries the menu's AdShower.
  Ref<GameObject> AdObjUny;
  /// Carries the menu's max manager (MaxManager).
  Ref<GameObject> AdObjMax;

  void references(ReferenceVisitor& v) const override;

  /// Asks the fan network to initialise.
  void awake() override;

  /// odelInter 1: odel (then uny); else maxOn 1: max (then uny); else, or with no configuration yet: uny.
  void showIntersAd() override;

  // Request hooks that the game keeps but does not use.
  void RequestInterstitial() {}
  void RequestAd() {}
};

}  // namespace lh
