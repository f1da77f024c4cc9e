// Base of every script class: lifecycle hooks, the engine's parts and services, routines and named invokes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/component.hpp"
#include "platform/engine/hook_mask.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/services.hpp"
#include "platform/input/gui_event.hpp"

namespace lh {

class Collider;
class Input;
class Log;
class MainThreadQueue;
class ReferenceVisitor;
class SceneManager;
class Time;

class Behaviour : public Component {
 public:
  ~Behaviour() override = default;

  /// Hooks, called by the runtime on the main thread; all empty by default.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  /// Each fixed step (1/60 s of scaled time), before the physics world steps.
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onGUI(const GuiEvent&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onApplicationQuit() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  /// Lists the references the scene sets on this behaviour, required or optional, for the check
  /// that runs after every scene build (platform/engine/reference_check.hpp). Empty by default.
  virtual void references(ReferenceVisitor&) const {}
  /// The class's own name, without namespaces: "GameControllerScript".
  std::string className() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  /// Parts of the engine this behaviour lives in.
  Time& time() const;
  Log& log() const;
  Input& input() const;
  SceneManager& scenes() const;
  MainThreadQueue& mainThread() const;

  /// A service attached to the engine (stored settings, device, ad networks, HTTP, settings, ...),
  /// by type; `service<const Settings>()` for read-only use. Throws std::logic_error when absent.
  template <class T>
  T& service() const {
    return services().get<std::remove_const_t<T>>();
  }

  /// Runs `body` at once up to its first wait; later steps run in the routine phase of the frame.
  /// Ends with `stopRoutines(name)`, when the object is deactivated, or when it is destroyed.
  void startRoutine(std::string name, Routine body);
  void stopRoutines(std::string_view name);
  void stopAllRoutines();

  /// Calls `fn` once after `delaySeconds` of scaled time.
  template <class T>
  void invoke(std::string name, float delaySeconds, void (T::*fn)()) {
    scheduleInvoke(std::move(name), delaySeconds, -1.0f,
                   [self = static_cast<T*>(this), fn] { (self->*fn)(); });
  }
  /// Calls `fn` after `firstSeconds`, then every `periodSeconds` (scaled time), until cancelled.
  template <class T>
  void invokeRepeating(std::string name, float firstSeconds, float periodSeconds, void (T::*fn)()) {
    scheduleInvoke(std::move(name), firstSeconds, periodSeconds,
                   [self = static_cast<T*>(this), fn] { (self->*fn)(); });
  }
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;

 private:
  friend class HookLists;
  friend class ObjectLifecycle;
  ServiceLocator& services() const;
  void scheduleInvoke(std::string name, float delay, float period, std::function<void()> fn);

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  HookMask hooks_ = 0;          // the hooks its class overrides
  HookMask listed_ = 0;         // the frame hooks whose lists hold it now
  std::uint64_t order_ = 0;     // when it was added, counted per engine: the order of every phase
};

}  // namespace lh
