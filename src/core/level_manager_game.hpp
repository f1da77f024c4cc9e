// The drive's way back to the menu, past the exit interstitial hook.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

class LevelManagerGame : public Behaviour {
 public:
  /// Scene data that the way home does not use.
  Ref<Slider> loadingBar;
  Ref<GameObject> pLoading;
  /// Carries the drive's exit hook (an ExitInterstitialHook).
  Ref<GameObject> adObj;
  /// Scene data that the way home does not use.
  bool isStart = false;
  std::int32_t doneShow = 0;
  std::int32_t donePlay = 0;

  void references(ReferenceVisitor& v) const override;

  /// Asks the exit hook, then switches to "Menu" whatever it showed; the time scale stays as it is.
  void ButtonLoadScene();
};

}  // namespace lh
