// Drive goal wiring: the road's centre line for the guide, text on the gates' sign boards.
#include "scenes/drive_goal.hpp"

#include <string>
#include <vector>

#include "drive/delivery_guide.hpp"
#include "drive/delivery_result.hpp"
#include "drive/game_controller_script.hpp"
#include "platform/engine/engine.hpp"
#include "platform/view/world_label.hpp"
#include "scenes/drive_hud.hpp"
#include "scenes/drive_world.hpp"
#include "scenes/goal_hud.hpp"

namespace lh {
namespace {

struct Sign {
  const char* board;  // path of a gate's sign board
  const char* text;
  glm::vec4 plate;
  glm::vec4 ink;
};

// The yellow gate fills the tank and says so; the orange one looks like a fuel station but is not
// one, and its sign says what it is instead.
constexpr Sign kSigns[] = {
    {"Zones/FuelZone/Sign", "FUEL", {0.98f, 0.82f, 0.15f, 0.95f}, {0.12f, 0.1f, 0.05f, 1.0f}},
    {"Zones/WrongFuelZone/Sign", "CAR WASH", {0.93f, 0.5f, 0.15f, 0.95f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {"Zones/DeliveryPoint/Sign", "DELIVERY", {0.2f, 0.7f, 0.32f, 0.95f}, {1.0f, 1.0f, 1.0f, 1.0f}},
};

void signGates(Engine& e) {
  for (const Sign& sign : kSigns) {
    GameObject* board = e.find(sign.board);
    if (!board) continue;
    auto& label = board->addComponent<WorldLabel>();
    label.text = sign.text;
    label.height = 1.0f;
    label.plate = sign.plate;
    label.ink = sign.ink;
  }
}

RoadPath centreLine(const scene::RoadPlan& road) {
  std::vector<glm::vec3> points;
  points.reserve(road.points().size());
  for (const scene::RoadPoint& p : road.points()) points.push_back(p.position);
  return RoadPath(std::move(points));
}

}  // namespace

void buildDriveGoal(Engine& e, const scene::RoadPlan& road, const DriveWorld& world, const DriveHud& hud,
                    GameControllerScript& controller, std::string_view bestTimeKey) {
  const GoalHud g = buildGoalHud(e, *hud.hud, *hud.completePanel);
  signGates(e);

  GameObject& goal = e.createObject("DriveGoal");
  auto& guide = goal.addComponent<DeliveryGuide>();
  guide.road = centreLine(road);
  guide.goalAt = guide.road.nearest(world.deliveryPoint->transform().position()).distance;
  guide.trucks = world.trucks;
  guide.distanceText = *g.distanceText;
  guide.arrow = *g.arrow;
  guide.goalBanner = *g.goalBanner;
  guide.goalLine = *g.goalLine;

  auto& result = goal.addComponent<DeliveryResult>();
  result.controller = controller;
  result.bestTimeKey = std::string(bestTimeKey);
  result.timeText = *g.timeText;
  result.fuelText = *g.fuelText;
  result.truckText = *g.truckText;
  result.bestText = *g.bestText;
  result.newBestText = *g.newBestText;
}

}  // namespace lh
