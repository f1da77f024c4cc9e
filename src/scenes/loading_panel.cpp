// The loading screen's content and its timed loader.
#include "scenes/loading_panel.hpp"

#include "core/circle_load.hpp"
#include "core/level_manager_temp.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {
namespace {
// Scaled seconds the bar takes to fill; the drive follows three seconds after.
constexpr float kFillSeconds = 2.0f;
}  // namespace

LevelManagerTemp& buildLoadingPanel(Engine& e, GameObject& panel) {
  Slider& loadingBar = scene::bar(e, "LoadingBar", &panel, {0, -200}, {800, 24});
  loadingBar.setRange(0.0f, kFillSeconds);
  scene::text(e, "Label", &panel, "Loading...", {0, -160});
  scene::panel(e, "Spinner", &panel, {0, 0}, {96, 96}, {1, 1, 1, 1}).addComponent<circleLoad>();

  auto& loader = e.createObject("LevelManagerTemp").addComponent<LevelManagerTemp>();
  loader.pLoading = panel;
  loader.loadingBar = loadingBar;
  return loader;
}

}  // namespace lh
