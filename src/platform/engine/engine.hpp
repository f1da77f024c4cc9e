// The runtime's heart: owns the objects, the clocks, the scenes and the services, and runs the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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
#include "platform/engine/object_lifecycle.hpp"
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
  /// A stamp for a transform that changed, higher than every one handed out before by this engine.
  std::uint64_t nextTransformStamp() { return ++transformStamps_; }

  /// Called at the start of every frame, before queued events are delivered (the HTTP client polls
  /// its transfers here).
  void addPoller(std::function<void()> poll);
  /// Runs in every fixed step, after the behaviours' fixedUpdate, with the step length in seconds (1/60).
  void addFixedStepHook(std::function<void(double stepSeconds)> hook);
  /// Runs after the end-of-frame work (destruction, scene switch) of every frame.
  void addFrameEndHook(std::function<void()> hook);
  /// Runs first in every frame, before time advances, with the real seconds the frame was given:
  /// what the front end set since the last frame is all in place (a recorder reads it here).
  void addFrameStartHook(std::function<void(double realSeconds)> hook);
  /// The app lifecycle calls below, as they are made, before any behaviour hears of them.
  enum class AppEvent { Pause, Focus };
  void addAppEventHook(std::function<void(AppEvent event, bool on)> hook);
  /// Told of every input queued with a label (a click names its button's path), as it is queued.
  void addQueuedInputHook(std::function<void(const std::string& label)> hook);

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
  std::size_t objectCount() const;
  /// How many behaviours the phase of a frame hook calls now: the started, active and enabled ones
  /// whose class overrides it (a fixed-update count runs once per fixed step, GUI once per event).
  std::size_t behavioursWithHook(Hook hook) const;

  /// Loads the scene at `buildIndex` (usually 0) before the first frame.
  void start(int buildIndex = 0);
  /// One frame of `realSeconds` (usually 1/60), in this order:
  ///   0. the frame-start hooks, then the due work of what covers the game (the main-thread
  ///      queue's postWhileCovered: a full-screen ad's countdown). While the game stays covered,
  ///      it stands still: only the real clock moves on, the pollers run, the frame's mouse and
  ///      touch movement is dropped and the frame-end hooks run; everything below waits.
  ///   1. time advances (scaled by the time scale); background loads move on
  ///   2. pollers run, then due main-thread events are delivered (ad callbacks, finished requests)
  ///   3. queued input actions (button clicks), after the pending start()s of the behaviours that
  ///      exist when the phase begins (a press in a scene's first frame finds them started)
  ///   4. pending start()s
  ///   5. fixed steps (Time::fixedSteps(): one per 1/60 s of scaled time, none while the time
  ///      scale is 0), each one fixedUpdate(), then the
  ///      fixed-step hooks (the physics world steps and sends its trigger callbacks)
  ///   6. update()
  ///   7. routines whose wait is over
  ///   8. due invokes
  ///   9. lateUpdate()
  ///  10. GUI events (onGUI for each event taken from Input)
  ///  11. end of frame: deferred destruction, then a pending scene switch, then the frame-end hooks
  /// A phase calls only the behaviours whose class overrides its hook (Engine::behavioursWithHook).
  /// Each phase runs over the behaviours that exist when it begins: one added during a phase
  /// starts at step 4 of the next frame; one destroyed during a phase is skipped from then on and
  /// goes at step 11.
  void step(double realSeconds);
  /// Runs `action` in the input phase of the next frame; a label tells the queued-input hooks of it.
  void queueInput(std::function<void()> action, const std::string& label = {});

  /// App lifecycle, dispatched to every active behaviour.
  void appPause(bool paused);
  void appFocus(bool focused);
  void appQuit();

  /// Runs `fn`; a MissingReference or other exception is logged with `who` and `what`, then dropped.
  void guarded(const Behaviour* who, const char* what, const std::function<void()>& fn);
  void guarded(const GameObject& where, const char* what, const std::function<void()>& fn);

 private:
  // Objects and behaviours report their changes to the lifecycle; it reports failures here.
  friend class Behaviour;
  friend class GameObject;
  friend class ObjectLifecycle;
  ObjectLifecycle& lifecycle() { return lifecycle_; }

  void runFixedSteps();
  // A frame in which something covers the game.
  void standStill(double realSeconds);
  void switchScene(const SceneManager::Def& def);
  // Runs after the builder, before anything wakes: one error line for each required reference the
  // builder left unset. The game carries on; the scene tests and the monkey fail on such a line.
  void checkWiring(const std::string& scene);
  // Called inside a catch block: log the exception being handled, with who and in what.
  void reportFailure(const Behaviour* who, const char* what);
  void reportFailure(const std::string& who, const char* what);

  Log log_;
  Time time_;
  Input input_;
  MainThreadQueue queue_;
  SceneManager scenes_;
  ServiceLocator services_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  ObjectLifecycle lifecycle_;

  std::deque<std::function<void()>> pollers_;
  std::deque<std::function<void(double)>> fixedStepHooks_;
  std::deque<std::function<void()>> frameEndHooks_;
  std::deque<std::function<void(double)>> frameStartHooks_;
  std::deque<std::function<void(AppEvent, bool)>> appEventHooks_;
  std::deque<std::function<void(const std::string&)>> queuedInputHooks_;
  std::vector<std::function<void()>> inputActions_;
  std::uint64_t transformStamps_ = 0;
};

}  // namespace lh
