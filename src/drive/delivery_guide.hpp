// The way to the delivery gate on the drive's HUD: the metres left along the road, an arrow that
// points the way, and the goal line that greets the drive and fades.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drive/road_line.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

class DeliveryGuide : public Behaviour {
 public:
  /// How far ahead along the road the arrow looks: it turns into a bend before the truck does.
  static constexpr float kLookAhead = 30.0f;

  RoadLine road;
  /// Metres along the road to the delivery gate.
  float goalAt = 0.0f;
  /// The drive's trucks; the first one shown is guided.
  std::vector<Ref<GameObject>> trucks;
  /// "412 m"
  Ref<Text> distanceText;
  /// Its children "Shaft", "HeadLeft" and "HeadRight" are turned and placed to point the way: up
  /// is straight ahead of the truck.
  Ref<GameObject> arrow;
  /// "Deliver to the green gate — 560 m" on `goalBanner` (an Image): both shown for
  /// `goalLineSeconds` of the drive (scaled time), then faded out over `goalLineFade`, and the banner
  /// hidden.
  Ref<GameObject> goalBanner;
  Ref<Text> goalLine;
  float goalLineSeconds = 3.0f;
  float goalLineFade = 1.0f;

  void references(ReferenceVisitor& v) const override;

  void start() override;
  void update() override;

  /// Metres left along the road from the shown truck to the gate (0 once past it); the whole way
  /// when no truck is shown.
  float metresToGo() const;
  /// Degrees the way lies to the right of the shown truck's heading (negative: to the left); 0 once
  /// the truck is at the gate.
  float wayDegrees() const;

 private:
  void fadeGoalLine();
  void pointArrow(float degrees);
  // The two figures from one search of the road for the truck's place.
  float metresToGo(const RoadSpot& here) const;
  float wayDegrees(const Transform& truck, const RoadSpot& here) const;
  // Whether the shown truck stands where it stood at the last update (a frozen or paused drive):
  // the road is then not searched again.
  bool truckStill();

  double startedAt_ = 0.0;
  std::optional<std::pair<glm::vec3, glm::quat>> lastPlace_;
  float bannerAlpha_ = 1.0f;
};

/// "412 m": whole metres, never below 0.
std::string metresText(float metres);

}  // namespace lh
