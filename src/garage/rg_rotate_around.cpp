// RG_RotateAround: orbit placement, drag handling and the timer that ends a long drag.
#include "garage/rg_rotate_around.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/references.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"

namespace lh {
namespace {

// Keeps a camera at a set distance from its target, placing it afresh from yaw x, pitch y and
// distance. onGUI turns pointer events into the shared drag flag, and lateUpdate reads that flag
// to add either the drag's movement or the idle turn to the angles. placeCamera then derives
// rotation and position from them, so a change to distance or to the target's position shows at
// the next placement.
constexpr float kTouchFactor = 0.008f;
constexpr float kMouseFactor = 0.02f;
// A release this close to the press (on either axis) is a tap: the drag ends at once.
constexpr float kTapPixels = 5.0f;
constexpr float kCountingPeriod = 0.02f;
constexpr float kCountingEnd = 0.01f;

struct OrbitDrag {
  bool on = false;
};

// Undoes one full turn at most, then clamps: with limits -20 and 80, -370 becomes -10 and stays,
// while 100 becomes 80.
float limitPitch(float angle, float minimum, float maximum) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, minimum, maximum);
}

}  // namespace

bool& RG_RotateAround::isDrag(Engine& engine) { return engine.services().getOrAttach<OrbitDrag>().on; }

bool RG_RotateAround::twoFingers() const { return input().isMobile() && input().touchCount() >= 2; }

glm::vec3 RG_RotateAround::pointerPosition() const {
  // An emulated click on a phone comes without a touch; the mouse position stands in for it.
  if (input().isMobile() && input().touchCount() > 0) return {input().touch(0).position, 0.0f};
  return input().mousePosition();
}

void RG_RotateAround::placeCamera() {
  rotation = Transform::euler(y, x, 0.0f);
  position = target->transform().position() + rotation * glm::vec3(0.0f, 0.0f, -distance);
  transform().setRotation(rotation);
  transform().setPosition(position);
}

void RG_RotateAround::start() {
  // The flag is shared, so a camera that starts also ends a drag under way on another.
  isDrag(engine()) = false;
  const glm::vec3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  placeCamera();
}

void RG_RotateAround::update() {
  if (twoFingers()) isDrag(engine()) = false;
}

void RG_RotateAround::lateUpdate() {
  if (isDrag(engine()) && target) {
    if (input().isMobile()) {
      // Between the finger lifting and the timer clearing the flag there is no touch to read; the
      // camera holds still, without the idle turn.
      if (input().touchCount() == 0) return;
      const glm::vec2 moved = input().touch(0).deltaPosition;
      // At the default xSpeed of 250, a delta of 10 turns the yaw by 10 * 250 * 0.008 = 20
      // degrees.
      x += moved.x * xSpeed * kTouchFactor;
      y -= moved.y * ySpeed * kTouchFactor;
    } else {
      x += input().axis("Mouse X") * xSpeed * kMouseFactor;
      y -= input().axis("Mouse Y") * ySpeed * kMouseFactor;
    }
  } else if (target) {
    x += rotationSpeed * time().deltaTime() * xSpeed * kMouseFactor;
  }
  if (!target) return;
  y = limitPitch(y, yMinLimit, yMaxLimit);
  placeCamera();
}

void RG_RotateAround::onGUI(const GuiEvent& event) {
  if (twoFingers()) isDrag(engine()) = false;
  switch (event.type) {
    case GuiEvent::Type::PointerDown:
      mouseDownPosition = pointerPosition();
      break;
    case GuiEvent::Type::PointerDrag:
      // A timer left from the last release would clear the flag in the middle of this drag.
      cancelInvoke("StartCounting");
      counter = 0.0f;
      isDrag(engine()) = true;
      break;
    case GuiEvent::Type::PointerUp:
      mouseUpPosition = pointerPosition();
      xMouseMoved = std::abs(mouseUpPosition.x - mouseDownPosition.x);
      yMouseMoved = std::abs(mouseUpPosition.y - mouseDownPosition.y);
      // A move of 40 by 3 pixels ends the drag at once; 40 by 6 starts the timer.
      if (xMouseMoved >= kTapPixels && yMouseMoved >= kTapPixels) {
        invokeRepeating("StartCounting", kCountingPeriod, kCountingPeriod, &RG_RotateAround::StartCounting);
      } else {
        isDrag(engine()) = false;
      }
      break;
    case GuiEvent::Type::Other:
      break;
  }
}

void RG_RotateAround::StartCounting() {
  counter += time().deltaTime();
  if (counter > kCountingEnd) isDrag(engine()) = false;
}

// Without a target the camera stays where it is.
void RG_RotateAround::references(ReferenceVisitor& v) const { v.optional("target", target); }

}  // namespace lh
