// The loading screen's content and its timed loader.
#include "scenes/loading_panel.hpp"

#include <string>

#include "core/circle_load.hpp"
#include "core/level_manager_temp.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {
namespace {

// Scaled seconds the bar takes to fill; the drive follows three seconds after.
constexpr float kFillSeconds = 2.0f;

// A truck and trailer in side view, drawn from rounded rectangles: wheels are squares rounded whole.
void buildSilhouette(Engine& e, GameObject& panel) {
  constexpr glm::vec4 kBody{0.95f, 0.6f, 0.1f, 1.0f};
  constexpr glm::vec4 kDark{0.38f, 0.38f, 0.42f, 1.0f};
  GameObject& truck = scene::panel(e, "TruckSilhouette", &panel, {0, 0}, {420, 140}, {0, 0, 0, 0});
  scene::panel(e, "Trailer", &truck, {-55, 14}, {290, 96}, kBody);
  scene::panel(e, "Cab", &truck, {145, 2}, {86, 72}, kBody);
  scene::panel(e, "Window", &truck, {160, 16}, {40, 28}, {0.55f, 0.72f, 0.9f, 1.0f});
  scene::panel(e, "Frame", &truck, {10, -40}, {400, 12}, kDark);
  const float wheels[] = {-160.0f, -124.0f, 40.0f, 160.0f};
  for (int i = 0; i < 4; ++i)
    scene::panel(e, "Wheel" + std::to_string(i), &truck, {wheels[i], -50}, {28, 28}, kDark);
  scene::panel(e, "Road", &panel, {0, -72}, {800, 4}, {0.4f, 0.4f, 0.42f, 1.0f});
}

}  // namespace

LevelManagerTemp& buildLoadingPanel(Engine& e, GameObject& panel) {
  scene::text(e, "Title", &panel, "LONGHAUL", {0, 200}, 56, {800, 70}).color = {0.95f, 0.6f, 0.1f, 1.0f};
  buildSilhouette(e, panel);
  Slider& loadingBar = scene::bar(e, "LoadingBar", &panel, {0, -200}, {800, 24});
  loadingBar.setRange(0.0f, kFillSeconds);
  scene::text(e, "Label", &panel, "Loading...", {0, -160});
  scene::panel(e, "Spinner", &panel, {450, -200}, {32, 32}, {1, 1, 1, 1}).addComponent<circleLoad>();

  auto& loader = e.createObject("LevelManagerTemp").addComponent<LevelManagerTemp>();
  loader.pLoading = panel;
  loader.loadingBar = loadingBar;
  return loader;
}

}  // namespace lh
