// The loading screen shown on the way to the drive, and the timed loader that runs its bar.
#pragma once

namespace lh {

class Engine;
class GameObject;
class LevelManagerTemp;

/// Fills `panel` with the game's name ("Title"), a truck in side view ("TruckSilhouette"), its bar
/// ("LoadingBar", two seconds from empty to full), label and turning spinner ("Spinner"), and creates
/// "LevelManagerTemp" showing that panel and bar. The garage's builder gives the loader the garage that goes,
/// the menu's the interstitial router it asks.
LevelManagerTemp& buildLoadingPanel(Engine& e, GameObject& panel);

}  // namespace lh
