// The frame loop and the object lifecycle. The phase order is written once, above Engine::step.
#include "platform/engine/engine.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>
#include <unordered_set>

#include "platform/engine/behaviour.hpp"

namespace lh {
namespace {

void collectSubtree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (GameObject* child : object->children()) collectSubtree(child, out);
}

std::string describe(const Behaviour* who) {
  if (!who) return "engine";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(*who).name(), nullptr, nullptr, &status), std::free);
  std::string type = status == 0 && name ? name.get() : typeid(*who).name();
  // Just the class name: namespaces only make the line longer.
  if (auto colon = type.rfind("::"); colon != std::string::npos) type.erase(0, colon + 2);
  return type + " on " + (who->alive() ? who->gameObject().path() : std::string("a destroyed object"));
}

}  // namespace

Engine::Engine()
    : scenes_(log_),
      routines_(time_, [this](Behaviour& b, const char* what,
                              const std::function<void()>& fn) { guarded(&b, what, fn); }),
      invokes_(time_, [this](Behaviour& b, const char* what, const std::function<void()>& fn) {
        guarded(&b, what, fn);
      }) {}

Engine::~Engine() {
  std::vector<GameObject*> roots = rootObjects();
  destroyNow(roots);
  services_.clear();
}

void Engine::addPoller(std::function<void()> poll) { pollers_.push_back(std::move(poll)); }

void Engine::addFrameEndHook(std::function<void()> hook) { frameEndHooks_.push_back(std::move(hook)); }

void Engine::guarded(const Behaviour* who, const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    reportFailure(describe(who), what);
  }
}

void Engine::guarded(const GameObject& where, const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    reportFailure(where.path(), what);
  }
}

void Engine::reportFailure(const std::string& who, const char* what) {
  try {
    throw;
  } catch (const MissingReference& e) {
    log_.error(std::string("missing reference in ") + what + " of " + who + ": " + e.what());
  } catch (const std::exception& e) {
    log_.error(std::string("error in ") + what + " of " + who + ": " + e.what());
  } catch (...) {
    log_.error(std::string("unknown error in ") + what + " of " + who);
  }
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) object.setParent(parent);
  if (batchDepth_ > 0) {
    batch_.push_back(&object);
  } else {
    activate({&object});
  }
  return object;
}

void Engine::build(const std::function<void()>& fn) {
  ++batchDepth_;
  try {
    fn();
  } catch (...) {
    --batchDepth_;
    throw;
  }
  if (--batchDepth_ > 0) return;
  std::vector<GameObject*> created;
  created.swap(batch_);
  std::vector<Behaviour*> added;
  added.swap(batchAdded_);
  activate(created);
  for (Behaviour* b : added) wake(*b);
}

void Engine::attachComponent(GameObject& owner, Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  behaviours_.push_back(b);
  if (!owner.live_) return;  // woken with its object when the batch ends
  if (batchDepth_ > 0) {
    batchAdded_.push_back(b);  // on an object that is already live: woken when the batch ends
    return;
  }
  wake(*b);
}

void Engine::wake(Behaviour& b) {
  if (!b.gameObject().activeInHierarchy()) return;
  if (!b.awoken_) guarded(&b, "awake", [&] { b.awoken_ = true, b.awake(); });
  enableBehaviour(b);
}

void Engine::activate(const std::vector<GameObject*>& created) {
  for (GameObject* object : created) {
    object->live_ = true;
    GameObject* parent = object->parent();
    object->activeInHierarchy_ = object->activeSelf_ && (!parent || parent->activeInHierarchy_);
  }
  for (GameObject* object : created) {
    if (!object->activeInHierarchy_ || !object->alive()) continue;
    for (std::size_t i = 0; i < object->components().size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(object->components()[i].get())) wake(*b);
    }
  }
}

void Engine::enableBehaviour(Behaviour& b) {
  if (!b.enabled_ || b.enabledCalled_ || !b.gameObject().activeInHierarchy()) return;
  b.enabledCalled_ = true;
  if (!b.started_) pendingStart_.push_back(&b);
  guarded(&b, "onEnable", [&] { b.onEnable(); });
}

void Engine::disableBehaviour(Behaviour& b) {
  if (!b.enabledCalled_) return;
  b.enabledCalled_ = false;
  routines_.stopAll(b);
  guarded(&b, "onDisable", [&] { b.onDisable(); });
}

void Engine::setActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  std::vector<GameObject*> subtree;
  collectSubtree(&object, subtree);
  std::vector<bool> before;
  before.reserve(subtree.size());
  for (GameObject* o : subtree) before.push_back(o->activeInHierarchy_);
  object.activeSelf_ = active;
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

void Engine::setEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  if (!b.gameObject().live_) return;
  if (enabled) {
    wake(b);
  } else {
    disableBehaviour(b);
  }
}

void Engine::destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroy_.push_back(&object);
}

void Engine::dontDestroyOnLoad(GameObject& object) { object.root()->persistent_ = true; }

GameObject* Engine::find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->parent() || o->name() != head || !o->alive()) continue;
    if (slash == std::string_view::npos) return o.get();
    if (GameObject* found = o->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<GameObject*> Engine::rootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->parent()) roots.push_back(o.get());
  return roots;
}

void Engine::destroyNow(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> doomed;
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
  for (Behaviour* b : dying) disableBehaviour(*b);
  for (Behaviour* b : dying)
    if (b->awoken_) guarded(b, "onDestroy", [&] { b->onDestroy(); });
  std::unordered_set<const Behaviour*> gone(dying.begin(), dying.end());
  for (Behaviour* b : dying) {
    routines_.stopAll(*b);
    invokes_.cancelAll(*b);
  }
  std::erase_if(behaviours_, [&](Behaviour* b) { return gone.count(b) > 0; });
  std::erase_if(pendingStart_, [&](Behaviour* b) { return gone.count(b) > 0; });
  for (GameObject* o : doomed) {
    for (const auto& c : o->components()) c->killToken();
    o->markDestroyed();
  }
  for (GameObject* r : roots)
    if (r->parent() && !seen.count(r->parent())) r->setParent(nullptr);
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return seen.count(o.get()) > 0; });
}

void Engine::destroyPending() {
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    destroyNow(batch);  // onDestroy may ask for more
  }
}

void Engine::switchScene(const SceneManager::Def& def) {
  std::vector<GameObject*> doomed;
  for (GameObject* root : rootObjects())
    if (!root->persistent_) doomed.push_back(root);
  destroyNow(doomed);
  scenes_.setActive(def.info);
  log_.info("scene loaded: " + def.info.name);
  build([&] { def.builder(*this); });
  // Copies that removed themselves while waking are gone in the same frame.
  destroyPending();
}

void Engine::start(int buildIndex) {
  scenes_.loadScene(buildIndex);
  if (const SceneManager::Def* def = scenes_.takeDueSwitch()) switchScene(*def);
}

template <class Fn>
void Engine::forEachActive(const char* what, bool startedOnly, Fn&& fn) {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if ((startedOnly && !b->started_) || !b->isActiveAndEnabled()) continue;
    try {
      fn(*b);
    } catch (...) {
      reportFailure(describe(b), what);
    }
  }
}

void Engine::step(double realSeconds) {
  time_.advance(realSeconds);
  scenes_.advanceLoads();

  for (auto& poll : pollers_) guarded(nullptr, "poller", poll);
  queue_.deliver(time_.realtimeSinceStartup(),
                 [this](const MainThreadQueue::Task& t) { guarded(nullptr, "event", t); });

  std::vector<std::function<void()>> actions;
  actions.swap(inputActions_);
  for (auto& action : actions) guarded(nullptr, "input", action);

  std::vector<Behaviour*> starting;
  starting.swap(pendingStart_);
  for (Behaviour* b : starting) {
    if (b->started_) continue;
    if (!b->isActiveAndEnabled()) continue;  // enableBehaviour queues it again when it comes back
    b->started_ = true;
    guarded(b, "start", [&] { b->start(); });
  }

  forEachActive("update", true, [](Behaviour& b) { b.update(); });
  routines_.resumeReady();
  invokes_.runDue();
  forEachActive("lateUpdate", true, [](Behaviour& b) { b.lateUpdate(); });

  for (const GuiEvent& event : input_.takeGuiEvents())
    forEachActive("onGUI", true, [&](Behaviour& b) { b.onGUI(event); });

  destroyPending();
  if (const SceneManager::Def* def = scenes_.takeDueSwitch()) switchScene(*def);
  input_.endFrame();
  for (auto& hook : frameEndHooks_) guarded(nullptr, "frame end hook", hook);
}

void Engine::queueInput(std::function<void()> action) { inputActions_.push_back(std::move(action)); }

void Engine::appPause(bool paused) {
  forEachActive("onApplicationPause", false, [&](Behaviour& b) { b.onApplicationPause(paused); });
}

void Engine::appFocus(bool focused) {
  forEachActive("onApplicationFocus", false, [&](Behaviour& b) { b.onApplicationFocus(focused); });
}

void Engine::appQuit() {
  forEachActive("onApplicationQuit", false, [](Behaviour& b) { b.onApplicationQuit(); });
}

}  // namespace lh
