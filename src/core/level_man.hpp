// A timed panel swap: the loading panel for 6 seconds of game time, then the pause panel.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class LevelMan : public Behaviour {
 public:
  Ref<GameObject> loadingPanel;
  Ref<GameObject> pausePanel;

  void references(ReferenceVisitor& v) const override;

  /// Shows this object and the loading panel; 6 s later (scaled) swaps to the pause panel and hides
  /// this object again.
  void SetTrigger();

 private:
  Routine LoadingScreen(float waitSeconds);
};

}  // namespace lh
