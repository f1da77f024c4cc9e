// Recover: the shown truck put back on the road behind a short fade, offered when it is stuck or lost.
#pragma once

#include <vector>

#include "drive/road_line.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class ChaseCamera;
class Image;

/// Follows the first of `trucks` that is shown. `recover()` (the HUD's button, the R key, a
/// controller's Y) fades `fade` in, puts the truck on the road's centre line at the point nearest to
/// it, facing along the road and standing, and fades out again. It does nothing while the game is
/// frozen (the time offer, the pause, a failed drive: an ad on screen stands the whole game still),
/// while any of `blockers` is shown, or while a recovery runs. The nearest point is looked for
/// between `startAlong` and a few metres past the furthest the truck has been on the road, and never
/// within `endMargin` of the road's end: cutting across the grass gains nothing.
///
/// The recovery is offered (`hint` shown, `buttonImage` pulsing) when the throttle has been held for
/// kStuckSeconds without getting further along the road, when the truck is more than kFarOff metres
/// from the centre line, or when it lies on its side.
class TruckRecovery : public Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.3f;   ///< scaled seconds each way
  static constexpr float kStuckSeconds = 3.0f;  ///< of throttle without progress
  static constexpr float kFarOff = 9.0f;        ///< metres from the centre line
  static constexpr float kOnRoad = 5.5f;        ///< metres from the centre line: the road's half width

  std::vector<Ref<GameObject>> trucks;
  RoadLine road;
  float startAlong = 0.0f;
  float endMargin = 12.0f;
  Ref<Image> fade;
  Ref<GameObject> hint;
  Ref<Image> buttonImage;
  std::vector<Ref<GameObject>> blockers;
  /// Optional: cut to the truck's new place rather than swing there during the fade back.
  Ref<ChaseCamera> camera;

  void references(ReferenceVisitor& v) const override;

  void recover();
  bool offered() const { return offered_; }
  bool recovering() const { return phase_ != Phase::Idle; }
  /// Where the shown truck was against the road at the last frame that ran.
  const RoadSpot& spot() const { return spot_; }

  void start() override;
  void update() override;

 private:
  enum class Phase { Idle, FadingOut, FadingIn };
  GameObject* shownTruck() const;
  bool blocked() const;
  void place(GameObject& truck);
  void showFade(float alpha);

  Phase phase_ = Phase::Idle;
  float phaseSeconds_ = 0.0f;
  RoadSpot spot_;
  float furthest_ = 0.0f;      // metres along the road the truck has reached on it
  float progressMark_ = 0.0f;  // furthest_ when the throttle last made progress
  float stuckSeconds_ = 0.0f;  // of throttle held since
  bool offered_ = false;
  glm::vec4 buttonColour_{1.0f};
};

}  // namespace lh
