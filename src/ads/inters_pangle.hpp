// The drive's exit hook: an odel interstitial on the way home, only while its counter is 1 or more.
// Nothing raises the counter, so after its first frame the hook shows nothing.
#pragma once

#include <cstdint>

#include "core/loader_hooks.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class IntersPangle : public Behaviour, public ExitInterstitialHook {
 public:
  std::int32_t backupShowPangle = 0;
  /// Carries the menu's odel manager (OdelAdShower).
  Ref<GameObject> AdObj;

  void references(ReferenceVisitor& v) const override;

  /// The counter and "backupShowPangle" back to 0, saved.
  void start() override;

  void ShowInterstitialAd() override;

  // Hooks that the game keeps but does not use.
  void LoadInterstitialAd() {}
  void DestroyInterstitialAd() {}
};

}  // namespace lh
