// The canvas's panels, their places and sizes.
#include "scenes/menu_canvas.hpp"

#include "scenes/ui_kit.hpp"

namespace lh {

using scene::panel;

// Creates the canvas first and hangs every panel directly under it, so positions are offsets
// within one 1280 by 720 layout. Some panels are then stretched over the canvas or tied to its
// corner, and six are switched off once all exist.
MenuCanvas buildMenuCanvas(Engine& e) {
  MenuCanvas m;
  m.canvas = &panel(e, "Canvas", nullptr, {0, 0}, {1280, 720}, {0, 0, 0, 0});
  GameObject* c = m.canvas;
  m.menuDialog = &panel(e, "MenuDialog", c, {0, -40}, {600, 520});
  m.exitDialog = &panel(e, "ExitDialog", c, {0, 0}, {520, 260});
  m.privacyDialog = &panel(e, "PrivacyDialog", c, {0, 0}, {700, 460});
  m.notEnoughDialog = &panel(e, "NotEnoughDialog", c, {0, 0}, {520, 260});
  m.garageDialog = &scene::fill(panel(e, "GarageDialog", c, {0, 0}, {1280, 720}, {0, 0, 0, 0}));
  // Measured from the centre, {480, 320} becomes {-160, -40} measured from the top right corner.
  m.coinPanel = &scene::pin(panel(e, "CoinPanel", c, {480, 320}, {260, 56}), {1.0f, 1.0f});
  m.updatePanel = &scene::fill(panel(e, "UpdatePanel", c, {0, 0}, {1280, 720}, {0.05f, 0.05f, 0.08f, 0.95f}));
  m.loadingPanel =
      &scene::fill(panel(e, "LoadingPanel", c, {0, 0}, {1280, 720}, {0.02f, 0.02f, 0.02f, 1.0f}));
  for (GameObject* hidden :
       {m.exitDialog, m.privacyDialog, m.notEnoughDialog, m.garageDialog, m.updatePanel, m.loadingPanel})
    hidden->setActive(false);
  return m;
}

}  // namespace lh
