// Goal HUD layout on the 1280×720 canvas: the way to the gate beside the countdown, the goal line
// across the upper middle, and the result in the level-complete panel's upper half.
#include "scenes/goal_hud.hpp"

#include "platform/ui/widgets.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {
namespace {

constexpr glm::vec4 kPanel{0.08f, 0.09f, 0.12f, 0.92f};
constexpr glm::vec4 kGateGreen{0.35f, 0.95f, 0.45f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};

// The arrow points up; DeliveryGuide turns its strokes each frame.
GameObject& buildArrow(Engine& e, GameObject& parent, glm::vec2 pos) {
  GameObject& arrow = scene::panel(e, "Arrow", &parent, pos, {48, 48}, {0, 0, 0, 0});
  scene::panel(e, "Shaft", &arrow, {0, -4}, {9, 34}, kGateGreen);
  scene::panel(e, "HeadLeft", &arrow, {-7, 11}, {9, 22}, kGateGreen);
  scene::panel(e, "HeadRight", &arrow, {7, 11}, {9, 22}, kGateGreen);
  return arrow;
}

}  // namespace

GoalHud buildGoalHud(Engine& e, GameObject& hud, GameObject& completePanel) {
  GoalHud g;
  g.goalPanel = &scene::pin(scene::panel(e, "GoalPanel", &hud, {330, 312}, {250, 64}, kPanel), kTop);
  g.arrow = &buildArrow(e, *g.goalPanel, {-88, 0});
  scene::text(e, "Label", g.goalPanel, "TO THE GATE", {28, 17}, 16, {170, 22}).color = kGateGreen;
  g.distanceText = &scene::text(e, "DistanceText", g.goalPanel, "0 m", {28, -9}, 32, {170, 40});

  g.goalBanner = &scene::panel(e, "GoalBanner", &hud, {0, 170}, {860, 84}, {0.05f, 0.06f, 0.08f, 0.7f});
  g.goalLine = &scene::text(e, "GoalLine", g.goalBanner, "", {0, 0}, 40, {840, 60});

  g.truckText = &scene::text(e, "TruckText", &completePanel, "", {0, 166}, 26, {520, 36});
  g.truckText->color = {0.8f, 0.85f, 0.95f, 1.0f};
  g.timeText = &scene::text(e, "TimeText", &completePanel, "", {0, 120}, 40, {520, 50});
  g.fuelText = &scene::text(e, "FuelText", &completePanel, "", {0, 76}, 26, {520, 36});
  g.bestText = &scene::text(e, "BestText", &completePanel, "", {0, 40}, 26, {520, 36});
  g.newBestText = &scene::text(e, "NewBestText", &completePanel, "", {0, 4}, 30, {520, 40});
  g.newBestText->color = kGold;
  return g;
}

}  // namespace lh
