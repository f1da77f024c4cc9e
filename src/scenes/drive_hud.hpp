// The drive's canvas: countdown, speed, pause, horn, the driving controls and every panel.
#pragma once

namespace lh {

class Button;
class Engine;
class GameObject;
class Image;
class Slider;
class Text;

/// Every pointer is set. Panels start hidden; the countdown, the HUD buttons and the music panel
/// start shown; the driving controls start hidden (the drive controller shows them).
struct DriveHud {
  GameObject* canvas = nullptr;
  GameObject* timerObject = nullptr;
  Text* timerText = nullptr;
  GameObject* infiniteImagePanel = nullptr;
  Text* speedText = nullptr;
  GameObject* hud = nullptr;  ///< pause and horn buttons go here
  GameObject* drivoCanvas = nullptr;
  GameObject* gas = nullptr;
  GameObject* brake = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  GameObject* pausePanel = nullptr;
  GameObject* timeOfferPanel = nullptr;
  GameObject* failedPanel = nullptr;
  GameObject* completePanel = nullptr;
  GameObject* musicPanel = nullptr;
  GameObject* musicButton = nullptr;  ///< opens and closes musicList
  GameObject* musicList = nullptr;    ///< the music player's buttons go here; starts hidden
  Button* recoverButton = nullptr;    ///< on the HUD, bound to R; its handler is the scene builder's
  GameObject* recoverHint = nullptr;
  Image* recoverFade = nullptr;  ///< over the whole window, hidden
};

/// Creates "Canvas" with "HUD" (TimerObject/timerText, InfiniteImagePanel, SpeedPanel, RecoverButton,
/// RecoverHint), "drivoCanvas" (Gas, brake, Left, Right; drawn on a window only once it has been
/// touched), "MusicPanel" (MusicButton, MusicList), "PausePanel", "TimeRewardRewardedPanel",
/// "LevelFailedPanel", "LevelComplete" and "RecoverFade", later ones drawn over earlier ones. Buttons are
/// added by the scene builder, which knows the scripts they call.
DriveHud buildDriveHud(Engine& e);

}  // namespace lh
