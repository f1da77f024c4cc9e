// The loading screen shown while the drive loads, and the garage loader that drives its bar.
#pragma once

namespace lh {

class Engine;
class GameObject;
class LevelManager;

/// Fills `panel` with its bar ("LoadingBar"), label and turning spinner ("Spinner"), and creates
/// "LevelManager" with its click sound, showing that panel and bar. The garage's builder gives the
/// loader the garage screen it leaves.
LevelManager& buildLoadingPanel(Engine& e, GameObject& panel);

}  // namespace lh
