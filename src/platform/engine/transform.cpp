// World-space transform maths: parents are walked on demand; hierarchies here are a few levels deep.
#include "platform/engine/transform.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {
namespace {

const Transform* parentOf(const Transform& t) {
  GameObject* parent = t.gameObject().parent();
  return parent ? &parent->transform() : nullptr;
}

float wrapDegrees(float d) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below. Values within a
  // ten-thousandth of 360 become 0, so rounding noise around zero does not read as a full turn.
  float w = std::fmod(d, 360.0f);
  if (w < 0.0f) w += 360.0f;
  if (w >= 360.0f - 1e-4f) w = 0.0f;
  return w;
}

}  // namespace

// One clock for every transform of the engine, so a parent's newer stamp always shows above a child's
// older one.
void Transform::touch() { stamp_ = owner_.engine().nextTransformStamp(); }

// The newest stamp on the way up to the root wins, so moving a grandparent shows here although
// this object's own stamp is unchanged.
std::uint64_t Transform::changeStamp() const {
  const Transform* parent = parentOf(*this);
  return parent ? std::max(stamp_, parent->changeStamp()) : stamp_;
}

glm::quat Transform::euler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // eulerAngles() and lookAt() take angles apart on the basis of this order; change it and they no
  // longer match.
  return yaw * pitch * roll;
}

glm::vec3 Transform::position() const {
  const Transform* parent = parentOf(*this);
  if (!parent) return localPosition_;
  // Scale, then turn, then shift. With the parent at (10, 0, 0), yawed 90 degrees and scaled by 2,
  // a local (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
  return parent->position() + parent->rotation() * (parent->localScale_ * localPosition_);
}

void Transform::setPosition(const glm::vec3& world) {
  const Transform* parent = parentOf(*this);
  if (!parent) {
    localPosition_ = world;
  } else {
    // Undoes the steps of position() in reverse order: shift, turn, scale.
    localPosition_ = (glm::inverse(parent->rotation()) * (world - parent->position())) / parent->localScale_;
  }
  touch();
}

glm::quat Transform::rotation() const {
  const Transform* parent = parentOf(*this);
  return parent ? parent->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
  const Transform* parent = parentOf(*this);
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->rotation()) * world : world);
  touch();
}

glm::vec3 Transform::eulerAngles() const {
  const glm::quat q = rotation();
  const glm::vec3 f = q * glm::vec3(0, 0, 1);
  // Forward's y is minus the sine of the pitch. Rounding can push it just past 1, where asin would
  // give NaN, hence the clamp.
  const float pitch = std::asin(glm::clamp(-f.y, -1.0f, 1.0f));
  float yaw;
  float roll;
  // Within about 0.8 degrees of vertical, forward has almost no horizontal part left to read a yaw
  // from.
  if (std::abs(f.y) < 0.9999f) {
    yaw = std::atan2(f.x, f.z);
    // Roll is what remains once yaw and pitch are undone.
    const glm::quat rest = glm::inverse(euler({glm::degrees(pitch), glm::degrees(yaw), 0.0f})) * q;
    const glm::vec3 u = rest * glm::vec3(0, 1, 0);
    roll = std::atan2(-u.x, u.y);
  } else {
    // Looking straight up or down: fold the whole turn into yaw.
    const glm::vec3 u = q * glm::vec3(0, 1, 0);
    // Looking down, the up vector points where the yaw faces; looking up, it points the opposite
    // way, so both parts change sign.
    yaw = std::atan2(f.y < 0 ? u.x : -u.x, f.y < 0 ? u.z : -u.z);
    roll = 0.0f;
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

void Transform::lookAt(const glm::vec3& worldPoint) {
  const glm::vec3 d = worldPoint - position();
  const float len = glm::length(d);
  // Too short to give a direction; dividing by the length would blow up.
  if (len < 1e-6f) return;
  const glm::vec3 f = d / len;
  const float pitch = std::asin(glm::clamp(-f.y, -1.0f, 1.0f));
  // Straight above or below, atan2 would see two near-zero values and give an arbitrary heading,
  // so the present yaw is kept.
  const float yaw =
      (std::abs(f.x) < 1e-7f && std::abs(f.z) < 1e-7f) ? glm::radians(eulerAngles().y) : std::atan2(f.x, f.z);
  setRotation(euler({glm::degrees(pitch), glm::degrees(yaw), 0.0f}));
}

void Transform::rotateZ(float degrees) {
  // Multiplying on the right turns about the object's own axis; on the left it would be the
  // parent's. Normalizing stops rounding from building up over many small turns.
  localRotation_ = glm::normalize(localRotation_ * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
  touch();
}

}  // namespace lh
