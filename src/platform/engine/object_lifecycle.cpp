// Activation, enabling, start and deferred destruction of the engine's objects and behaviours.
#include "platform/engine/object_lifecycle.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/engine.hpp"

namespace lh {
namespace {

// Drives objects and behaviours from creation through awake, onEnable and start to destruction.
// Creation and attaching lead to wake, at once or when the outermost build ends; setActive and
// setEnabled reach the same wake or its counterpart disableBehaviour. Flags on each behaviour
// record which hooks have run, so repeated calls do no harm, and relist keeps the frame hook lists
// in step with them. destroy only marks and queues an object; destroyNow does the teardown for the
// end of the frame, a scene switch and destroyAll.
void collectSubtree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (GameObject* child : object->children()) collectSubtree(child, out);
}

}  // namespace

ObjectLifecycle::ObjectLifecycle(Engine& engine, RoutineScheduler& routines, InvokeScheduler& invokes)
    : engine_(engine), routines_(routines), invokes_(invokes) {}

void ObjectLifecycle::reportFailure(const Behaviour* b, const char* what) { engine_.reportFailure(b, what); }

GameObject& ObjectLifecycle::create(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(engine_, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) object.setParent(parent);
  if (batchDepth_ > 0) {
    batch_.push_back(&object);
  } else {
    activate({&object});
  }
  return object;
}

void ObjectLifecycle::build(const std::function<void()>& fn) {
  ++batchDepth_;
  try {
    fn();
  } catch (...) {
    --batchDepth_;
    throw;
  }
  // Only the outermost build activates: an inner one leaves its objects in batch_ for the outer
  // one to wake.
  if (--batchDepth_ > 0) return;
  std::vector<GameObject*> created;
  // The lists are emptied before any hook runs, so an awake that calls build itself starts with a
  // fresh batch.
  created.swap(batch_);
  std::vector<Behaviour*> added;
  added.swap(batchAdded_);
  activate(created);
  for (Behaviour* b : added) wake(*b);
}

void ObjectLifecycle::attach(GameObject& owner, Component& component, HookMask hooks) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  b->hooks_ = hooks;
  b->order_ = ++added_;
  behaviours_.push_back(b);
  if (!owner.live_) return;  // woken with its object when the batch ends
  if (batchDepth_ > 0) {
    batchAdded_.push_back(b);  // on an object that is already live: woken when the batch ends
    return;
  }
  wake(*b);
}

void ObjectLifecycle::wake(Behaviour& b) {
  if (!b.gameObject().activeInHierarchy()) return;
  // awoken_ is set before awake() is called, so an awake that throws or leads back here is not run
  // a second time.
  if (!b.awoken_) engine_.guarded(&b, "awake", [&] { b.awoken_ = true, b.awake(); });
  enableBehaviour(b);
}

void ObjectLifecycle::activate(const std::vector<GameObject*>& created) {
  // All flags are settled before the first awake, which therefore sees the whole batch live. A
  // parent has to come before its children in the list, since a child reads its parent's flag.
  for (GameObject* object : created) {
    object->live_ = true;
    GameObject* parent = object->parent();
    object->activeInHierarchy_ = object->activeSelf_ && (!parent || parent->activeInHierarchy_);
  }
  for (GameObject* object : created) {
    if (!object->activeInHierarchy_ || !object->alive()) continue;
    // By index: awake may add components to its own object.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(object->components()[i].get())) wake(*b);
    }
  }
}

void ObjectLifecycle::enableBehaviour(Behaviour& b) {
  if (!b.enabled_ || b.enabledCalled_ || !b.gameObject().activeInHierarchy()) return;
  b.enabledCalled_ = true;
  // A behaviour switched off and on before its start can be queued twice; runPendingStarts skips
  // the second entry because started_ is set by then.
  if (!b.started_) pendingStart_.push_back(&b);
  relist(b);
  engine_.guarded(&b, "onEnable", [&] { b.onEnable(); });
}

void ObjectLifecycle::disableBehaviour(Behaviour& b) {
  if (!b.enabledCalled_) return;
  b.enabledCalled_ = false;
  relist(b);
  // Routines end with the disable, while named invokes stay scheduled until destroyNow cancels
  // them.
  routines_.stopAll(b);
  engine_.guarded(&b, "onDisable", [&] { b.onDisable(); });
}

void ObjectLifecycle::relist(Behaviour& b) { hookLists_.set(b, b.started_ && b.isActiveAndEnabled()); }

void ObjectLifecycle::setActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  std::vector<GameObject*> subtree;
  collectSubtree(&object, subtree);
  std::vector<bool> before;
  before.reserve(subtree.size());
  // The old states are kept so that only objects whose effective state changed get hooks. A child
  // that is itself inactive is false before and after its parent is shown, and is passed over.
  for (GameObject* o : subtree) before.push_back(o->activeInHierarchy_);
  object.activeSelf_ = active;
  if (active) object.shownOrder_ = ++shows_;
  GameObject* parent = object.parent();
  object.refreshHierarchy(!parent || parent->activeInHierarchy_);
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    GameObject* o = subtree[i];
    if (before[i] == o->activeInHierarchy_) continue;
    for (std::size_t c = 0; c < o->components().size(); ++c) {
      auto* b = dynamic_cast<Behaviour*>(o->components()[c].get());
      if (!b) continue;
      if (o->activeInHierarchy_) {
        wake(*b);
      } else {
        disableBehaviour(*b);
      }
    }
  }
}

void ObjectLifecycle::setEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  // Before activation only the flag is stored; activate later reaches wake, which reads it.
  if (!b.gameObject().live_) return;
  if (enabled) {
    wake(b);
  } else {
    disableBehaviour(b);
  }
}

void ObjectLifecycle::runPendingStarts() {
  std::vector<Behaviour*> starting;
  // A behaviour enabled by another's start goes into the emptied pendingStart_ and so waits for
  // the next call.
  starting.swap(pendingStart_);
  for (Behaviour* b : starting) {
    if (b->started_) continue;
    if (!b->isActiveAndEnabled()) continue;  // enableBehaviour queues it again when it comes back
    b->started_ = true;
    relist(*b);
    engine_.guarded(b, "start", [&] { b->start(); });
  }
}

void ObjectLifecycle::destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroy_.push_back(&object);
  // Its own behaviours take no hook from now on; those below it run until the end of the frame.
  for (const auto& c : object.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) relist(*b);
}

// The flag goes on the root because destroyScene looks at roots only, so the whole tree around the
// object is kept.
void ObjectLifecycle::dontDestroyOnLoad(GameObject& object) { object.root()->persistent_ = true; }

GameObject* ObjectLifecycle::find(std::string_view path) const {
  const auto slash = path.find('/');
  // For "A/B/C" the head is "A" and findChild gets "B/C"; without a slash the head is the whole
  // path. If one root of that name lacks the rest, the next root with the same name is tried.
  const std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->parent() || o->name() != head || !o->alive()) continue;
    if (slash == std::string_view::npos) return o.get();
    if (GameObject* found = o->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<GameObject*> ObjectLifecycle::rootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->parent()) roots.push_back(o.get());
  return roots;
}

void ObjectLifecycle::destroyNow(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> doomed;
  // A root given together with one of its own descendants would otherwise list that descendant
  // twice and run its hooks twice.
  std::unordered_set<GameObject*> seen;
  for (GameObject* r : roots) {
    std::vector<GameObject*> sub;
    collectSubtree(r, sub);
    for (GameObject* o : sub)
      if (seen.insert(o).second) doomed.push_back(o);
  }
  if (doomed.empty()) return;
  std::vector<Behaviour*> dying;
  for (GameObject* o : doomed) {
    o->destroyPending_ = true;
    for (const auto& c : o->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) dying.push_back(b);
  }
  // Marked above, so disabling takes each off its lists.
  for (Behaviour* b : dying) disableBehaviour(*b);
  for (Behaviour* b : dying)
    if (b->awoken_) engine_.guarded(b, "onDestroy", [&] { b->onDestroy(); });
  std::unordered_set<const Behaviour*> gone(dying.begin(), dying.end());
  // Done after onDestroy, so routines and invokes that those hooks started are dropped as well.
  for (Behaviour* b : dying) {
    routines_.stopAll(*b);
    invokes_.cancelAll(*b);
  }
  std::erase_if(behaviours_, [&](Behaviour* b) { return gone.count(b) > 0; });
  std::erase_if(pendingStart_, [&](Behaviour* b) { return gone.count(b) > 0; });
  for (GameObject* o : doomed) {
    // Tokens die while the memory is still there, so a Ref reads as destroyed before the objects
    // are freed below.
    for (const auto& c : o->components()) c->killToken();
    o->markDestroyed();
  }
  // A doomed object under a surviving parent is detached first, so that parent keeps no pointer to
  // it.
  for (GameObject* r : roots)
    if (r->parent() && !seen.count(r->parent())) r->setParent(nullptr);
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return seen.count(o.get()) > 0; });
}

void ObjectLifecycle::destroyPending() {
  // Objects marked by an onDestroy land in the emptied list and are taken by the next round, until
  // a round adds none.
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    destroyNow(batch);  // onDestroy may ask for more
  }
}

void ObjectLifecycle::destroyScene() {
  std::vector<GameObject*> doomed;
  for (GameObject* root : rootObjects())
    if (!root->persistent_) doomed.push_back(root);
  destroyNow(doomed);
}

void ObjectLifecycle::destroyAll() { destroyNow(rootObjects()); }

}  // namespace lh
