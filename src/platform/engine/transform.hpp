// Position and rotation of a scene object, relative to its parent, with world-space accessors.
//
// Axes: x right, y up, z forward. Euler angles are degrees, applied roll (z), then pitch (x), then
// yaw (y), so a positive pitch looks down and a positive yaw turns from +z towards +x.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lh {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  glm::vec3 position() const;  ///< world position
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;  ///< world rotation
  void setRotation(const glm::quat& world);

  glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p) { localPosition_ = p, touch(); }
  glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q), touch(); }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s) { localScale_ = s, touch(); }

  /// Rises whenever this transform or a parent's is set: the physics world compares stamps to
  /// tell a script's move from its own writes.
  std::uint64_t changeStamp() const;

  /// World rotation as Euler angles in degrees, each in [0, 360).
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees) { setRotation(euler(degrees)); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  /// Turns the object so that forward points at `worldPoint` and up stays as close to world up as it
  /// can. Looking at its own position leaves the rotation unchanged.
  void lookAt(const glm::vec3& worldPoint);
  void lookAt(const Transform& target) { lookAt(target.position()); }
  /// Rotates about the object's own z axis by `degrees` (positive turns counter-clockwise on screen).
  void rotateZ(float degrees);

  /// The rotation with these Euler angles in degrees (pitch x, yaw y, roll z).
  static glm::quat euler(const glm::vec3& degrees);
  static glm::quat euler(float pitch, float yaw, float roll = 0.0f) { return euler({pitch, yaw, roll}); }

  GameObject& gameObject() const { return owner_; }

 private:
  void touch();

  GameObject& owner_;
  std::uint64_t stamp_ = 0;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace lh
