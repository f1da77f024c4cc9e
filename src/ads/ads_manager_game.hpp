// The drive's interstitial router: odel (which falls back to max, then uny) or uny, as the
// configuration says; it never asks max itself.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class AdsManagerGame : public Behaviour {
 public:
  /// Carries the drive's odel manager (GameAdOdel).
  Ref<GameObject> AdObj;
  /// Carries the drive's AdShower.
  Ref<GameObject> AdObjUny;

  void references(ReferenceVisitor& v) const override;

  /// odelInter 1: odel; else, or with no configuration yet: uny.
  void ShowInterstitialAd();

  /// A load hook that the game keeps but does not use.
  void LoadInterstitialAd() {}
};

}  // namespace lh
