// The recovery's fade, placement and offer, step by step in scaled time.
#include "drive/truck_recovery.hpp"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/references.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/truck_vehicle.hpp"

namespace lh {
namespace {

// Brings the shown truck back to the road in steps: recover only starts the fade-out, and update
// advances it, calls place once the fade is at full alpha, then fades back. Each running frame
// also measures the truck against the road, and from that come furthest_, the stuck timer and the
// offer. start has to run first, as it sets furthest_ and keeps the button's own colour. With time
// frozen or no truck shown, update returns early and the fade stays where it is.
constexpr float kProgress = 1.0f;     // metres along the road that count as getting on
constexpr float kSearchAhead = 5.0f;  // metres past the furthest reached a recovery may land
constexpr float kTippedUp = 0.5f;     // the truck's up axis below this height lies on its side
constexpr float kPulsesPerSecond = 1.5f;

}  // namespace

void TruckRecovery::start() {
  furthest_ = progressMark_ = startAlong;
  if (const Image* image = buttonImage.tryGet()) buttonColour_ = image->color;
  showFade(0.0f);
  hint->setActive(false);
}

bool TruckRecovery::blocked() const {
  return std::any_of(blockers.begin(), blockers.end(), [](const Ref<GameObject>& b) {
    const GameObject* panel = b.tryGet();
    return panel && panel->activeInHierarchy();
  });
}

void TruckRecovery::showFade(float alpha) {
  Image& image = fade.get();
  image.color.a = std::clamp(alpha, 0.0f, 1.0f);
  // Hidden when clear, so it never takes a press.
  image.gameObject().setActive(alpha > 0.0f);
}

void TruckRecovery::recover() {
  GameObject* truck = firstActiveInHierarchy(trucks);
  if (!truck || phase_ != Phase::Idle || blocked() || time().timeScale() <= 0.0f || road.empty()) return;
  phase_ = Phase::FadingOut;
  phaseSeconds_ = 0.0f;
  offered_ = false;
}

void TruckRecovery::place(GameObject& truck) {
  const float last = road.length() - endMargin;
  // On a 500 m road with endMargin 12, furthest_ 200 lets the search run to 205 m, while furthest_
  // 490 is cut to 488 m. If the road is shorter than endMargin, last is negative and nearest
  // clamps both bounds to 0.
  const float to = std::min(std::max(furthest_ + kSearchAhead, startAlong), last);
  const RoadSpot at = road.nearest(truck.transform().position(), std::min(startAlong, last), to);
  truck.transform().setPosition(at.position);
  const float yaw = glm::degrees(std::atan2(at.forward.x, at.forward.z));
  // A climb needs a negative pitch: forward.y of 0.5 gives -30 degrees. The clamp keeps rounding
  // just past 1 from making asin return NaN.
  const float pitch = -glm::degrees(std::asin(std::clamp(at.forward.y, -1.0f, 1.0f)));
  truck.transform().setRotation(Transform::euler(pitch, yaw));
  furthest_ = std::max(furthest_, at.along);
  // Without this reset the old stuck time would bring the offer back as soon as the fade ends.
  progressMark_ = furthest_;
  stuckSeconds_ = 0.0f;
  if (ChaseCamera* chase = camera.tryGet()) chase->cut();
  log().info("truck recovered: " + truck.name() + " at " + std::to_string(std::lround(at.along)) + " m");
}

void TruckRecovery::update() {
  GameObject* truck = firstActiveInHierarchy(trucks);
  const float dt = time().deltaTime();
  if (!truck || dt <= 0.0f || road.empty()) return;

  if (phase_ != Phase::Idle) {
    phaseSeconds_ += dt;
    const float share = std::min(phaseSeconds_ / kFadeSeconds, 1.0f);
    if (phase_ == Phase::FadingOut) {
      showFade(share);
      if (share >= 1.0f) {
        place(*truck);
        phase_ = Phase::FadingIn;
        phaseSeconds_ = 0.0f;
      }
    } else {
      showFade(1.0f - share);
      if (share >= 1.0f) phase_ = Phase::Idle;
    }
  }

  // Measured after the fade step, so a truck placed in this frame is judged at its new spot. The
  // whole road is searched here, not the limited stretch that place uses.
  spot_ = road.nearest(truck->transform().position());
  // Only a truck within kOnRoad of the line moves furthest_, so a shortcut far from the road does
  // not widen the stretch place may use.
  if (spot_.off <= kOnRoad) furthest_ = std::max(furthest_, spot_.along);
  const TruckVehicle* vehicle = truck->getComponent<TruckVehicle>();
  const bool throttle = vehicle && vehicle->lastCommand().throttle > 0.5f;
  // With progressMark_ at 100, throttle held at 100.8 m still adds stuck time; reaching 101 m
  // clears it and moves the mark. Letting go of the throttle clears it too, so the three seconds
  // must be unbroken.
  if (throttle && furthest_ < progressMark_ + kProgress) {
    stuckSeconds_ += dt;
  } else {
    stuckSeconds_ = 0.0f;
    progressMark_ = furthest_;
  }
  // The up axis has y = 0.5 at a 60 degree tilt, so anything steeper counts as tipped.
  const bool tipped = truck->transform().up().y < kTippedUp;
  offered_ = phase_ == Phase::Idle && !blocked() &&
             (stuckSeconds_ >= kStuckSeconds || spot_.off > kFarOff || tipped);
  hint->setActive(offered_);
  if (Image* image = buttonImage.tryGet()) {
    // Shifts the sine into 0 to 1, the range the colour mix needs.
    const float pulse =
        0.5f + 0.5f * std::sin(static_cast<float>(time().time()) * kPulsesPerSecond * 6.2832f);
    image->color =
        offered_ ? glm::mix(buttonColour_, glm::vec4(1.0f, 0.85f, 0.2f, 1.0f), pulse) : buttonColour_;
  }
}

void TruckRecovery::references(ReferenceVisitor& v) const {
  v.required("trucks", trucks);
  v.required("fade", fade);
  v.required("hint", hint);
  v.required("buttonImage", buttonImage);
  v.required("blockers", blockers);
  v.optional("camera", camera);
}

}  // namespace lh
