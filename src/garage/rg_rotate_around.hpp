// The showroom's orbit camera: circles a target at a fixed distance, follows drags, idles slowly.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class RG_RotateAround : public Behaviour {
 public:
  /// The object whose position the camera circles.
  Ref<GameObject> target;
  /// Distance from the target, in world units.
  float distance = 10.0f;
  /// Drag sensitivities.
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;
  /// Pitch limits, degrees.
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  /// Turn on its own when nobody drags.
  float rotationSpeed = 0.0f;
  /// Current yaw and pitch, degrees; taken from the camera at the first frame.
  float x = 0.0f;
  float y = 0.0f;
  /// Last placement.
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  /// A drag is in progress; shared by every orbit camera of the engine, so they start and stop together.
  static bool& isDrag(Engine& engine);
  /// Seconds (scaled) counted since the drag ended.
  float counter = 0.0f;
  /// Screen pixels at press and release, and the distances between them.
  glm::vec3 mouseDownPosition{0.0f};
  glm::vec3 mouseUpPosition{0.0f};
  float xMouseMoved = 0.0f;
  float yMouseMoved = 0.0f;

  void references(ReferenceVisitor& v) const override;

  /// Takes yaw and pitch from the camera's rotation and places it.
  void start() override;
  /// A second finger stops the orbit.
  void update() override;
  /// Applies the drag or the idle turn, limits the pitch and places the camera.
  void lateUpdate() override;
  /// Press, drag and release decide when a drag starts and ends.
  void onGUI(const GuiEvent& event) override;

 private:
  /// Repeating timer after a long release: ends the drag once it has counted past 0.01 s.
  void StartCounting();
  void placeCamera();
  bool twoFingers() const;
  glm::vec3 pointerPosition() const;
};

}  // namespace lh
