// Delivery: the first entry of a player's truck completes the drive.
#include "drive/delivery_point.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/references.hpp"
#include "platform/physics/collider.hpp"

namespace lh {

void DeliveryPoint::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(kPlayerTag) || levelComplete->activeSelf()) return;
  levelComplete->setActive(true);
  log().info("delivery reached: " + other.gameObject().name());
}

void DeliveryPoint::references(ReferenceVisitor& v) const { v.required("levelComplete", levelComplete); }

}  // namespace lh
