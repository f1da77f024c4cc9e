// The "Menu" scene's canvas: one panel per dialog, created in the order they are drawn.
#pragma once

namespace lh {

class Engine;
class GameObject;

/// The canvas and its panels; every pointer is set.
struct MenuCanvas {
  GameObject* canvas = nullptr;
  GameObject* menuDialog = nullptr;
  GameObject* exitDialog = nullptr;
  GameObject* privacyDialog = nullptr;
  GameObject* notEnoughDialog = nullptr;
  GameObject* garageDialog = nullptr;
  GameObject* coinPanel = nullptr;
  GameObject* updatePanel = nullptr;
  GameObject* loadingPanel = nullptr;
};

/// Creates "Canvas" and its empty panels, later ones drawn over earlier ones (the update panel over
/// every dialog, the loading panel over everything). Only the menu dialog and the coin panel start
/// shown. The screens' builders fill the panels.
MenuCanvas buildMenuCanvas(Engine& e);

}  // namespace lh
