// Trigger overlaps after each step, compared with the step before: enter, stay and exit callbacks.
#include <algorithm>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace lh {
namespace {

enum class Kind { Enter, Stay, Exit };

struct Event {
  Ref<Collider> trigger;
  Ref<Collider> other;
  Kind kind;
};

// The broadphase pairs boxes by their bounds; only a true overlap (a contact of negative distance)
// counts, so surfaces that just touch do not.
struct Overlap : btCollisionWorld::ContactResultCallback {
  bool found = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() < 0) found = true;
    return 0;
  }
};

/// A trigger carried by a body (a sensor under a truck) never reports that body.
bool sameFamily(const GameObject& a, const GameObject& b) {
  for (const GameObject* p = &a; p; p = p->parent())
    if (p == &b) return true;
  for (const GameObject* p = &b; p; p = p->parent())
    if (p == &a) return true;
  return false;
}

const char* hookName(Kind kind) {
  switch (kind) {
    case Kind::Enter:
      return "onTriggerEnter";
    case Kind::Stay:
      return "onTriggerStay";
    case Kind::Exit:
      break;
  }
  return "onTriggerExit";
}

/// Every active behaviour on `self`'s object hears about `other`; a failing one is logged and the
/// rest still run.
void deliver(Collider& self, Collider& other, Kind kind) {
  std::vector<Ref<Behaviour>> listeners;
  for (const auto& component : self.gameObject().components())
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) listeners.emplace_back(*b);
  for (const Ref<Behaviour>& ref : listeners) {
    Behaviour* b = ref.tryGet();
    if (!b || !b->isActiveAndEnabled()) continue;
    self.engine().guarded(b, hookName(kind), [&] {
      if (kind == Kind::Enter) b->onTriggerEnter(other);
      if (kind == Kind::Stay) b->onTriggerStay(other);
      if (kind == Kind::Exit) b->onTriggerExit(other);
    });
  }
}

}  // namespace

void PhysicsWorld::sendTriggerEvents() {
  std::vector<Event> events;
  for (const auto& body : impl_->bodies) {
    if (!body->collider->isTrigger) continue;
    auto& ghost = static_cast<btGhostObject&>(*body->object);
    std::vector<PhysicsBody*> now;
    for (int i = 0; i < ghost.getNumOverlappingObjects(); ++i) {
      btCollisionObject* object = ghost.getOverlappingObject(i);
      auto* other = static_cast<PhysicsBody*>(object->getUserPointer());
      if (sameFamily(body->collider->gameObject(), other->collider->gameObject())) continue;
      Overlap overlap;
      impl_->world.contactPairTest(&ghost, object, overlap);
      if (overlap.found) now.push_back(other);
    }
    std::sort(now.begin(), now.end(), [](PhysicsBody* a, PhysicsBody* b) { return a->serial < b->serial; });
    const auto had = [](const std::vector<PhysicsBody*>& set, PhysicsBody* b) {
      return std::find(set.begin(), set.end(), b) != set.end();
    };
    for (PhysicsBody* gone : body->overlaps)
      if (!had(now, gone)) events.push_back({*body->collider, *gone->collider, Kind::Exit});
    for (PhysicsBody* came : now)
      if (!had(body->overlaps, came)) events.push_back({*body->collider, *came->collider, Kind::Enter});
    for (PhysicsBody* in : now) events.push_back({*body->collider, *in->collider, Kind::Stay});
    body->overlaps = std::move(now);
  }
  // Scripts run from here on and may hide or destroy either side: each event checks both again.
  for (const Event& e : events) {
    Collider* trigger = e.trigger.tryGet();
    Collider* other = e.other.tryGet();
    if (!trigger || !other || !trigger->inWorld() || !other->inWorld()) continue;
    deliver(*trigger, *other, e.kind);
    if (trigger->inWorld() && other->inWorld()) deliver(*other, *trigger, e.kind);
  }
}

}  // namespace lh
