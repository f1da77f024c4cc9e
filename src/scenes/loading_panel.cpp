// The loading screen's content and its loader.
#include "scenes/loading_panel.hpp"

#include "core/circle_load.hpp"
#include "core/level_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {

LevelManager& buildLoadingPanel(Engine& e, GameObject& panel) {
  Slider& loadingBar = scene::bar(e, "LoadingBar", &panel, {0, -200}, {800, 24});
  scene::text(e, "Label", &panel, "Loading...", {0, -160});
  scene::panel(e, "Spinner", &panel, {0, 0}, {96, 96}, {1, 1, 1, 1}).addComponent<circleLoad>();

  GameObject& loaderObject = e.createObject("LevelManager");
  loaderObject.addComponent<AudioSource>().clip = makeClip("click", 0.2);
  auto& loader = loaderObject.addComponent<LevelManager>();
  loader.loadingPanel = panel;
  loader.loadingBar = loadingBar;
  return loader;
}

}  // namespace lh
