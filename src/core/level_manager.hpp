// The garage's go step with a loading panel and a progress bar that follows a background load.
#pragma once

#include <string>

#include "core/garage_screen.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

/// The bar's fill for a load's reported progress (0 to 1): full once the progress reaches 0.9,
/// never below 0 or above 1.
float loadingBarFill(float progress);

class LevelManager : public Behaviour {
 public:
  /// The garage screen it leaves; of it the loader uses only garageDailog and the trucks.
  GarageScreen screen;
  Ref<GameObject> loadingPanel;
  Ref<Slider> loadingBar;

  void references(ReferenceVisitor& v) const override;

  /// Stores the truck on display, switches to "Game" and shows a background load of `levelName`
  /// on the bar, writing its progress to the debug log each frame. The click sound is the audio
  /// source on this object.
  void LoadLevel(std::string levelName);

 private:
  Routine LoadAsynchronously(std::string levelName);
};

}  // namespace lh
