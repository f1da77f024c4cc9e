// Drive HUD layout on the 1280×720 canvas: information along the top, controls at the bottom corners.
#include "scenes/drive_hud.hpp"

#include "platform/ui/touch_only.hpp"
#include "platform/ui/widgets.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {
namespace {

using scene::panel;
using scene::text;

// Almost opaque, so writing on a panel stays readable over the road.
constexpr glm::vec4 kPanel{0.08f, 0.09f, 0.12f, 0.92f};
// For panels that only group and place their children.
constexpr glm::vec4 kClear{0, 0, 0, 0};
// Where the HUD's parts keep to when the window is not 16:9.
constexpr glm::vec2 kTop{0.5f, 1.0f};
// Anchors run from 0 to 1, left to right and bottom to top, while positions are offsets from the
// parent's centre on the 1280×720 layout.
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

// Made without a handler: DriveControls is given the Button found on the returned object. The
// colour is set afterwards because the button is created without one.
GameObject& pedal(Engine& e, std::string name, GameObject* parent, std::string label, glm::vec2 pos,
                  glm::vec2 size, glm::vec4 color) {
  Button& b = scene::button(e, std::move(name), parent, std::move(label), pos, {}, size);
  b.gameObject().getComponent<Image>()->color = color;
  return b.gameObject();
}

// One button under the speed that opens (and closes) the player's five buttons below it, so the
// road keeps the room. The player's buttons go on the list.
void buildMusicPanel(Engine& e, DriveHud& h) {
  // Parented to the canvas, not the HUD, and pinned as a whole, so the button and its list move
  // together.
  h.musicPanel = &scene::pin(panel(e, "MusicPanel", h.canvas, {-550, 225}, {160, 52}, kClear), kTopLeft);
  Button& toggle = scene::button(e, "MusicButton", h.musicPanel, "MUSIC", {0, 0}, {}, {160, 52});
  h.musicButton = &toggle.gameObject();
  // Hangs below the toggle: its upper edge is at -32 and the toggle's lower edge at -26, both from
  // the panel's centre. On the canvas it ends at y -43, well above the steering buttons, which
  // begin at -200.
  h.musicList = &panel(e, "MusicList", h.musicPanel, {0, -150}, {180, 236}, {0.08f, 0.09f, 0.12f, 0.8f});
  h.musicList->setActive(false);
  // The handler outlives `h`, so it holds its own reference to the list.
  toggle.addListener([list = Ref<GameObject>(*h.musicList)] { list->setActive(!list->activeSelf()); });
}

// The recover control: a button under the pause button, the hint that offers it, and the fade that
// hides the truck's move.
void buildRecoverControls(Engine& e, DriveHud& h) {
  // No handler is attached here; the scene builder adds TruckRecovery's once that script is at
  // hand. The upper edge at 256 clears the pause button, which ends at 277.
  Button& recover = scene::button(e, "RecoverButton", h.hud, "RECOVER (R)", {540, 228}, {}, {170, 56});
  recover.gameObject().getComponent<Image>()->color = {0.2f, 0.3f, 0.5f, 0.9f};
  scene::pin(recover.gameObject(), {1.0f, 1.0f});
  scene::withKey(recover, "R");
  h.recoverButton = &recover;
  h.recoverHint = &scene::pin(panel(e, "RecoverHint", h.hud, {0, -200}, {640, 56}, kPanel), {0.5f, 0.0f});
  text(e, "Label", h.recoverHint, "Stuck? Press R to put the truck back on the road", {0, 0}, 24, {620, 40})
      .color = {1.0f, 0.85f, 0.3f, 1.0f};
  h.recoverHint->setActive(false);
  // Starts both fully transparent and inactive. It is the canvas's last child, so it covers the
  // panels too when shown.
  GameObject& fade = scene::fill(panel(e, "RecoverFade", h.canvas, {0, 0}, {1280, 720}, {0, 0, 0, 0}));
  h.recoverFade = fade.getComponent<Image>();
  fade.setActive(false);
}

}  // namespace

// Creation order is drawing order here, so moving a block changes what covers what. The returned
// pointers refer to objects created through the engine; the struct owns none of them.
DriveHud buildDriveHud(Engine& e) {
  DriveHud h;
  h.canvas = &panel(e, "Canvas", nullptr, {0, 0}, {1280, 720}, kClear);
  h.hud = &scene::fill(panel(e, "HUD", h.canvas, {0, 0}, {1280, 720}, kClear));
  h.timerObject = &scene::pin(panel(e, "TimerObject", h.hud, {0, 312}, {280, 76}, kPanel), kTop);
  text(e, "Label", h.timerObject, "FUEL", {-88, 0}, 22).color = {1.0f, 0.8f, 0.25f, 1.0f};
  h.timerText = &text(e, "timerText", h.timerObject, "000", {36, 0}, 48);
  // Same place and size as the countdown, so it takes the countdown's spot when shown; only one of
  // the two starts visible.
  h.infiniteImagePanel = &scene::pin(
      panel(e, "InfiniteImagePanel", h.hud, {0, 312}, {280, 76}, {0.1f, 0.45f, 0.2f, 0.95f}), kTop);
  text(e, "Label", h.infiniteImagePanel, "UNLIMITED FUEL", {0, 0}, 30);
  h.infiniteImagePanel->setActive(false);
  GameObject& speed = scene::pin(panel(e, "SpeedPanel", h.hud, {-500, 312}, {240, 64}, kPanel), kTopLeft);
  h.speedText = &text(e, "SpeedText", &speed, "0 km/h", {0, 0}, 34);

  h.drivoCanvas = &scene::fill(panel(e, "drivoCanvas", h.canvas, {0, 0}, {1280, 720}, kClear));
  // Gas spans x 473 to 623 and the brake 310 to 450, leaving 23 between them, so a thumb can tell
  // them apart.
  h.gas =
      &scene::pin(pedal(e, "Gas", h.drivoCanvas, "GAS", {548, -250}, {150, 190}, {0.2f, 0.7f, 0.3f, 0.85f}),
                  kBottomRight);
  h.brake = &scene::pin(
      pedal(e, "brake", h.drivoCanvas, "BRAKE", {380, -280}, {140, 130}, {0.8f, 0.2f, 0.2f, 0.85f}),
      kBottomRight);
  h.left = &scene::pin(
      pedal(e, "Left", h.drivoCanvas, "<", {-548, -270}, {140, 140}, {0.9f, 0.9f, 0.9f, 0.6f}), kBottomLeft);
  h.right = &scene::pin(
      pedal(e, "Right", h.drivoCanvas, ">", {-390, -270}, {140, 140}, {0.9f, 0.9f, 0.9f, 0.6f}), kBottomLeft);
  h.drivoCanvas->addComponent<TouchOnly>();
  h.drivoCanvas->setActive(false);

  // Built after the driving controls and before the pause and result panels, so those cover the
  // music list when they open.
  buildMusicPanel(e, h);

  // This and the next three panels are left unpinned, at the canvas's centre.
  h.pausePanel = &panel(e, "PausePanel", h.canvas, {0, 0}, {560, 400}, kPanel);
  text(e, "Title", h.pausePanel, "Paused", {0, 140}, 44);
  h.timeOfferPanel = &panel(e, "TimeRewardRewardedPanel", h.canvas, {0, 0}, {680, 440}, kPanel);
  text(e, "Title", h.timeOfferPanel, "Running out of fuel!", {0, 160}, 40).color = {1.0f, 0.75f, 0.2f, 1.0f};
  h.failedPanel = &panel(e, "LevelFailedPanel", h.canvas, {0, 0}, {560, 360}, kPanel);
  text(e, "Title", h.failedPanel, "Out of fuel", {0, 120}, 44).color = {1.0f, 0.35f, 0.3f, 1.0f};
  // Tall enough for the delivery's result (goal_hud.cpp) above its buttons.
  h.completePanel = &panel(e, "LevelComplete", h.canvas, {0, 0}, {600, 540}, kPanel);
  text(e, "Title", h.completePanel, "Delivered!", {0, 222}, 48).color = {0.45f, 1.0f, 0.5f, 1.0f};
  // The same four panels are handed to TruckRecovery as its blockers, so a new full panel belongs
  // in both lists.
  for (GameObject* hidden : {h.pausePanel, h.timeOfferPanel, h.failedPanel, h.completePanel})
    hidden->setActive(false);
  // Must stay last: the fade has to be created after the other children of the canvas to lie over
  // them.
  buildRecoverControls(e, h);
  return h;
}

}  // namespace lh
