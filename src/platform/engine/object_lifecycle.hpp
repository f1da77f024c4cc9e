// The object lifecycle: creation in batches, awake and onEnable/onDisable as activity changes, start
// once before the first update, hook dispatch over a snapshot, destruction at the end of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/hook_lists.hpp"
#include "platform/engine/hook_mask.hpp"

namespace lh {

class Engine;
class InvokeScheduler;
class RoutineScheduler;

class ObjectLifecycle {
 public:
  ObjectLifecycle(Engine& engine, RoutineScheduler& routines, InvokeScheduler& invokes);
  ObjectLifecycle(const ObjectLifecycle&) = delete;
  ObjectLifecycle& operator=(const ObjectLifecycle&) = delete;

  /// See Engine::createObject and Engine::build.
  GameObject& create(std::string name, GameObject* parent);
  void build(const std::function<void()>& fn);

  /// A component was added to `owner`: a behaviour (its class's hooks in `hooks`) wakes now, or
  /// when its batch ends.
  void attach(GameObject& owner, Component& component, HookMask hooks);
  void setActive(GameObject& object, bool active);
  void setEnabled(Behaviour& behaviour, bool enabled);

  /// Marks the object; it goes in destroyPending at the end of the frame.
  void destroy(GameObject& object);
  void dontDestroyOnLoad(GameObject& object);

  GameObject* find(std::string_view path) const;
  std::vector<GameObject*> rootObjects() const;
  std::size_t objectCount() const { return objects_.size(); }

  /// start() for every behaviour enabled since the last call that has not started yet. One that is
  /// enabled meanwhile (by another's start) waits for the next call.
  void runPendingStarts();

  /// Calls `fn` for every started, active and enabled behaviour whose class has the frame hook
  /// `hook`, in creation order, over the behaviours that existed when the call began: one added
  /// meanwhile waits for the next call, one destroyed or disabled meanwhile is skipped. A failure is
  /// logged under `what` and the next behaviour runs.
  template <class Fn>
  void forEachWithHook(Hook hook, const char* what, Fn&& fn) {
    hookLists_.forEach(hook, [&](Behaviour& b) {
      try {
        fn(b);
      } catch (...) {
        reportFailure(&b, what);
      }
    });
  }
  /// How many behaviours the phase of the frame hook `hook` calls now.
  std::size_t withHook(Hook hook) const { return hookLists_.size(hook); }

  /// Calls `fn` for every active and enabled behaviour whose class has `hook`, started or not, as
  /// forEachWithHook does: for the app events, rare enough to look at every behaviour.
  template <class Fn>
  void forEachActive(Hook hook, const char* what, Fn&& fn) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count && i < behaviours_.size(); ++i) {
      Behaviour* b = behaviours_[i];
      if (!(b->hooks_ & hookBit(hook)) || !b->isActiveAndEnabled()) continue;
      try {
        fn(*b);
      } catch (...) {
        reportFailure(b, what);
      }
    }
  }

  /// Destroys every object marked by destroy, and those that onDestroy marks in turn.
  void destroyPending();
  /// Destroys every object that is not persistent, as a scene switch does.
  void destroyScene();
  /// Destroys every object, persistent or not.
  void destroyAll();

 private:
  void activate(const std::vector<GameObject*>& created);
  /// Awake (once) and onEnable for a behaviour whose object is active in hierarchy.
  void wake(Behaviour& b);
  void enableBehaviour(Behaviour& b);
  void disableBehaviour(Behaviour& b);
  // Puts `b` on the lists of its frame hooks while it is started, active and enabled.
  void relist(Behaviour& b);
  void destroyNow(const std::vector<GameObject*>& roots);
  void reportFailure(const Behaviour* b, const char* what);  // inside a catch block

  Engine& engine_;
  RoutineScheduler& routines_;
  InvokeScheduler& invokes_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Behaviour*> behaviours_;                // creation order
  HookLists hookLists_;
  std::uint64_t added_ = 0;  // behaviours added so far, for Behaviour::order_
  std::vector<Behaviour*> pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<GameObject*> batch_;
  std::vector<Behaviour*> batchAdded_;
  int batchDepth_ = 0;
  std::uint64_t shows_ = 0;  // setActive(true) calls that showed an object, for GameObject::shownOrder
};

}  // namespace lh
