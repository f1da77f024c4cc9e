// The runtime's heart: owns the objects, the clocks, the scenes and the services, and runs the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/invoke_scheduler.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/main_thread_queue.hpp"
#include "platform/engine/routine_scheduler.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/services.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"

namespace lh {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Log& log() { return log_; }
  Input& input() { return input_; }
  SceneManager& scenes() { return scenes_; }
  MainThreadQueue& mainThread() { return queue_; }
  ServiceLocator& services() { return services_; }
  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }

  /// Called at the start of every frame, before queued events are delivered (the HTTP client polls
  /// its transfers here).
  void addPoller(std::function<void()> poll);
  /// Runs after the end-of-frame work (destruction, scene switch) of every frame.
  void addFrameEndHook(std::function<void()> hook);

  /// Creates an object. Inside `build`, hooks wait until the batch ends; outside, the object is
  /// activated at once (add its components inside a `build` so their fields are set before awake).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Runs `fn`, then awake and onEnable for every active object it created, in creation order.
  void build(const std::function<void()>& fn);
  /// Destroys the object and its children at the end of the frame.
  void destroy(GameObject& object);
  /// Keeps the object's root (and all below it) across scene switches.
  void dontDestroyOnLoad(GameObject& object);

  /// Object by '/'-separated path of names from a root object, active or not; null when absent.
  GameObject* find(std::string_view path) const;
  std::vector<GameObject*> rootObjects() const;
  std::size_t objectCount() const { return objects_.size(); }

  /// Loads the scene at `buildIndex` (usually 0) before the first frame.
  void start(int buildIndex = 0);
  /// One frame of `realSeconds`:
  ///   1. time advances (scaled by the time scale, capped per frame); background loads move on
  ///   2. pollers run, then due main-thread events are delivered (ad callbacks, finished requests)
  ///   3. queued input actions (button clicks)
  ///   4. pending start()s
  ///   5. update()
  ///   6. routines whose wait is over
  ///   7. due invokes
  ///   8. lateUpdate()
  ///   9. GUI events (onGUI for each event taken from Input)
  ///  10. end of frame: deferred destruction, then a pending scene switch
  void step(double realSeconds);
  /// Runs `action` in the input phase of the next frame.
  void queueInput(std::function<void()> action);

  /// App lifecycle, dispatched to every active behaviour.
  void appPause(bool paused);
  void appFocus(bool focused);
  void appQuit();

  /// Runs `fn`; a MissingReference or other exception is logged with `who` and `what`, then dropped.
  void guarded(const Behaviour* who, const char* what, const std::function<void()>& fn);
  void guarded(const GameObject& where, const char* what, const std::function<void()>& fn);

  /// Engine side of GameObject and Behaviour.
  void attachComponent(GameObject& owner, Component& component);
  void setActive(GameObject& object, bool active);
  void setEnabled(Behaviour& behaviour, bool enabled);

 private:
  void activate(const std::vector<GameObject*>& created);
  /// Awake (once) and onEnable for a behaviour whose object is active in hierarchy.
  void wake(Behaviour& b);
  void enableBehaviour(Behaviour& b);
  void disableBehaviour(Behaviour& b);
  void destroyNow(const std::vector<GameObject*>& roots);
  void destroyPending();
  void switchScene(const SceneManager::Def& def);
  template <class Fn>
  void forEachActive(const char* what, bool startedOnly, Fn&& fn);
  void reportFailure(const std::string& who, const char* what);  // inside a catch block

  Log log_;
  Time time_;
  Input input_;
  MainThreadQueue queue_;
  SceneManager scenes_;
  ServiceLocator services_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Behaviour*> behaviours_;                // creation order; null slots compacted each frame
  std::vector<Behaviour*> pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<std::function<void()>> pollers_;
  std::vector<std::function<void()>> frameEndHooks_;
  std::vector<std::function<void()>> inputActions_;
  std::vector<GameObject*> batch_;
  std::vector<Behaviour*> batchAdded_;
  int batchDepth_ = 0;
};

}  // namespace lh
