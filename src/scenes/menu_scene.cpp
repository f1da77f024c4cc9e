// The "Menu" scene: the long-lived objects first, then the canvas, and each screen on it.
#include "scenes/menu_scene.hpp"

#include "ads/inters_menu.hpp"
#include "core/level_manager_temp.hpp"
#include "scenes/ad_tools.hpp"
#include "scenes/garage_dialog.hpp"
#include "scenes/lifetime_objects.hpp"
#include "scenes/loading_panel.hpp"
#include "scenes/menu_ads.hpp"
#include "scenes/menu_canvas.hpp"
#include "scenes/menu_screen.hpp"
#include "scenes/scenery.hpp"
#include "scenes/showroom.hpp"

namespace lh {

void buildMenuScene(Engine& e) {
  // The scene the app starts in: the one whose checkStart marks a launch.
  buildLifetimeObjects(e, LaunchCheck::Build);
  const MenuCanvas canvas = buildMenuCanvas(e);
  LevelManagerTemp& loader = buildLoadingPanel(e, *canvas.loadingPanel);
  const TruckList trucks = buildShowroom(e);
  buildMenuScenery(e);
  const MenuScreen screen = buildMenuScreen(e, canvas, trucks);
  const MenuAds ads = buildMenuAds(e, canvas, screen);
  loader.adObj = ads.router->gameObject();
  buildGarageDialog(e, canvas, trucks, loader);
  // Drawn over everything else.
  buildAdTools(e, canvas, ads);
}

}  // namespace lh
