// DeliveryGuide: the truck's place on the road each frame turned into metres to go and an arrow.
#include "drive/delivery_guide.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/references.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/rect_transform.hpp"

namespace lh {
namespace {

// The arrow's three strokes as they sit when it points straight up: centre, and turn in degrees
// (counter-clockwise on screen), in canvas units about the arrow's middle.
struct Stroke {
  const char* name;
  glm::vec2 centre;
  float degrees;
};
constexpr std::array<Stroke, 3> kStrokes{{{"Shaft", {0.0f, -4.0f}, 0.0f},
                                          {"HeadLeft", {-7.0f, 11.0f}, -40.0f},
                                          {"HeadRight", {7.0f, 11.0f}, 40.0f}}};

}  // namespace

std::string metresText(float metres) { return std::to_string(std::lround(std::max(metres, 0.0f))) + " m"; }

void DeliveryGuide::start() {
  startedAt_ = time().time();
  if (const auto* image = goalBanner->getComponent<Image>()) bannerAlpha_ = image->color.a;
  goalLine->setText("Deliver to the green gate \xE2\x80\x94 " + metresText(metresToGo()));
  update();
}

void DeliveryGuide::update() {
  fadeGoalLine();
  if (truckStill()) return;
  const GameObject* truck = firstActiveInHierarchy(trucks);
  const RoadSpot here = truck ? road.nearest(truck->transform().position()) : RoadSpot{};
  const std::string shown = metresText(truck ? metresToGo(here) : goalAt);
  if (distanceText->text() != shown) distanceText->setText(shown);
  pointArrow(truck ? wayDegrees(truck->transform(), here) : 0.0f);
}

bool DeliveryGuide::truckStill() {
  const GameObject* truck = firstActiveInHierarchy(trucks);
  std::optional<std::pair<glm::vec3, glm::quat>> place;
  if (truck) place.emplace(truck->transform().position(), truck->transform().rotation());
  const bool still = lastPlace_.has_value() && place == lastPlace_;
  lastPlace_ = place;
  return still;
}

float DeliveryGuide::metresToGo() const {
  const GameObject* truck = firstActiveInHierarchy(trucks);
  return truck ? metresToGo(road.nearest(truck->transform().position())) : goalAt;
}

float DeliveryGuide::wayDegrees() const {
  const GameObject* truck = firstActiveInHierarchy(trucks);
  return truck ? wayDegrees(truck->transform(), road.nearest(truck->transform().position())) : 0.0f;
}

float DeliveryGuide::metresToGo(const RoadSpot& here) const { return std::max(0.0f, goalAt - here.along); }

float DeliveryGuide::wayDegrees(const Transform& t, const RoadSpot& here) const {
  // At the gate the drive is over: nothing to point at.
  if (here.along >= goalAt) return 0.0f;
  // Towards a point ahead on the road, never past the gate.
  const glm::vec3 way = road.pointAt(std::min(here.along + kLookAhead, goalAt)) - t.position();
  const glm::vec3 forward = t.forward();
  const glm::vec3 right = t.right();
  const float ahead = way.x * forward.x + way.z * forward.z;
  const float aside = way.x * right.x + way.z * right.z;
  if (std::abs(ahead) + std::abs(aside) < 1e-3f) return 0.0f;
  return glm::degrees(std::atan2(aside, ahead));
}

void DeliveryGuide::pointArrow(float degrees) {
  // The way to the right turns the arrow clockwise, which is a negative turn on screen.
  const float turn = -degrees;
  const float c = std::cos(glm::radians(turn));
  const float s = std::sin(glm::radians(turn));
  for (const Stroke& stroke : kStrokes) {
    GameObject* piece = arrow->findChild(stroke.name);
    if (!piece) continue;
    const glm::vec2 p = stroke.centre;
    piece->requireComponent<RectTransform>().anchoredPosition = {p.x * c - p.y * s, p.x * s + p.y * c};
    piece->transform().setEulerAngles({0.0f, 0.0f, stroke.degrees + turn});
  }
}

void DeliveryGuide::fadeGoalLine() {
  if (!goalBanner->activeSelf()) return;
  const auto shownFor = static_cast<float>(time().time() - startedAt_);
  const float alpha = goalLineFade > 0.0f
                          ? std::clamp(1.0f - (shownFor - goalLineSeconds) / goalLineFade, 0.0f, 1.0f)
                          : (shownFor < goalLineSeconds ? 1.0f : 0.0f);
  goalLine->color.a = alpha;
  if (auto* image = goalBanner->getComponent<Image>()) image->color.a = bannerAlpha_ * alpha;
  if (alpha <= 0.0f) goalBanner->setActive(false);
}

void DeliveryGuide::references(ReferenceVisitor& v) const {
  v.required("trucks", trucks);
  v.required("distanceText", distanceText);
  v.required("arrow", arrow);
  v.required("goalBanner", goalBanner);
  v.required("goalLine", goalLine);
}

}  // namespace lh
