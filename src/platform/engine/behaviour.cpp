// Behaviour: the engine's parts and services, and the routine and invoke calls, forwarded to its engine.
#include "platform/engine/behaviour.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/engine.hpp"

namespace lh {

// Connects a script to the engine that owns it. Routine and invoke calls pass this behaviour along
// with the name, so starting, stopping and cancelling are tied to the one script. Only starting a
// routine is checked here, against the active state; className works from the runtime type alone.
std::string Behaviour::className() const {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
  std::string type = status == 0 && name ? name.get() : typeid(*this).name();
  // Just the class name: namespaces only make a line longer.
  if (auto colon = type.rfind("::"); colon != std::string::npos) type.erase(0, colon + 2);
  // For lh::AudioSource the last colon pair is at 2, so four characters go and AudioSource is
  // left.
  return type;
}

bool Behaviour::isActiveAndEnabled() const {
  // An object waiting to be destroyed already counts as inactive, so startRoutine refuses it as
  // well.
  return enabled_ && alive() && gameObject().activeInHierarchy() && !gameObject().destroyPending();
}

void Behaviour::setEnabled(bool enabled) { engine().lifecycle().setEnabled(*this, enabled); }

Time& Behaviour::time() const { return engine().time(); }
Log& Behaviour::log() const { return engine().log(); }
Input& Behaviour::input() const { return engine().input(); }
SceneManager& Behaviour::scenes() const { return engine().scenes(); }
MainThreadQueue& Behaviour::mainThread() const { return engine().mainThread(); }
ServiceLocator& Behaviour::services() const { return engine().services(); }

void Behaviour::startRoutine(std::string name, Routine body) {
  // A refused routine is dropped, not kept for later; the log line is the only sign.
  if (!isActiveAndEnabled()) {
    log().error("routine " + name + " not started: " + gameObject().path() + " is inactive");
    return;
  }
  engine().routines().start(*this, std::move(name), std::move(body));
}

void Behaviour::stopRoutines(std::string_view name) { engine().routines().stop(*this, name); }
void Behaviour::stopAllRoutines() { engine().routines().stopAll(*this); }

// invoke passes a period of -1 for a single call, invokeRepeating its own period.
void Behaviour::scheduleInvoke(std::string name, float delay, float period, std::function<void()> fn) {
  engine().invokes().schedule(*this, std::move(name), delay, period, std::move(fn));
}

void Behaviour::cancelInvoke(std::string_view name) { engine().invokes().cancel(*this, name); }
void Behaviour::cancelInvoke() { engine().invokes().cancelAll(*this); }
bool Behaviour::isInvoking(std::string_view name) const { return engine().invokes().pending(*this, name); }

}  // namespace lh
