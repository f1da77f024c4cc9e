// The "Menu" scene: the long-lived objects first, then the canvas, and each screen on it.
#include "scenes/menu_scene.hpp"

#include "scenes/garage_dialog.hpp"
#include "scenes/lifetime_objects.hpp"
#include "scenes/loading_panel.hpp"
#include "scenes/menu_canvas.hpp"
#include "scenes/menu_screen.hpp"
#include "scenes/scenery.hpp"
#include "scenes/showroom.hpp"

namespace lh {

void buildMenuScene(Engine& e) {
  // The scene the app starts in: the one whose checkStart marks a launch.
  buildLifetimeObjects(e, LaunchCheck::Build);
  const MenuCanvas canvas = buildMenuCanvas(e);
  LevelManager& loader = buildLoadingPanel(e, *canvas.loadingPanel);
  const TruckList trucks = buildShowroom(e);
  buildScenery(e);
  buildMenuScreen(e, canvas, trucks);
  buildGarageDialog(e, canvas, trucks, loader);
}

}  // namespace lh
