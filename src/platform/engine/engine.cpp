// The frame loop, the failure boundary of every dispatch, and scene switching. The phase order is
// written once, above Engine::step in engine.hpp; step() below runs it top to bottom.
#include "platform/engine/engine.hpp"

#include <algorithm>
#include <exception>

#include "platform/engine/reference_check.hpp"

namespace lh {
namespace {

// A null `who` stands for the engine's own work, such as a hook or a queued input action. The path
// is read only while the behaviour is alive; afterwards the class name alone identifies it.
std::string describe(const Behaviour* who) {
  if (!who) return "engine";
  return who->className() + " on " +
         (who->alive() ? who->gameObject().path() : std::string("a destroyed object"));
}

// Runs every hook registered so far; one added while they run waits for the next time.
// A deque keeps each hook in place while a hook adds another.
template <class Hook, class... Args>
void runHooks(Engine& engine, const char* what, const std::deque<Hook>& hooks, Args... args) {
  // The bound is taken before the first call: with two hooks, of which the first adds a third,
  // `count` stays 2 and the new one is not reached. Each call has its own guard, so a hook that
  // throws does not stop those after it.
  const std::size_t count = hooks.size();
  for (std::size_t i = 0; i < count; ++i) engine.guarded(nullptr, what, [&] { hooks[i](args...); });
}

}  // namespace

// Members are built in the order engine.hpp declares them, not in the order written here, so
// `log_`, `time_` and both schedulers must stay declared ahead of what takes them. The lambdas
// bring a scheduled call's failure to `guarded` together with the behaviour it belongs to.
Engine::Engine()
    : scenes_(log_),
      routines_(time_, [this](Behaviour& b, const char* what,
                              const std::function<void()>& fn) { guarded(&b, what, fn); }),
      invokes_(time_, [this](Behaviour& b, const char* what,
                             const std::function<void()>& fn) { guarded(&b, what, fn); }),
      lifecycle_(*this, routines_, invokes_) {}

// Objects go first, while the services, schedulers and log still exist for whatever their teardown
// uses. Left to member destruction, the hook lists would already be gone by then.
Engine::~Engine() {
  lifecycle_.destroyAll();
  services_.clear();
}

// Engine has no call that removes a poller or hook, so whatever the callable captures must stay
// valid for as long as frames are run.
void Engine::addPoller(std::function<void()> poll) { pollers_.push_back(std::move(poll)); }

void Engine::addFixedStepHook(std::function<void(double stepSeconds)> hook) {
  fixedStepHooks_.push_back(std::move(hook));
}

void Engine::addFrameEndHook(std::function<void()> hook) { frameEndHooks_.push_back(std::move(hook)); }

void Engine::addFrameStartHook(std::function<void(double realSeconds)> hook) {
  frameStartHooks_.push_back(std::move(hook));
}

void Engine::addAppEventHook(std::function<void(AppEvent event, bool on)> hook) {
  appEventHooks_.push_back(std::move(hook));
}

void Engine::addQueuedInputHook(std::function<void(const std::string& label)> hook) {
  queuedInputHooks_.push_back(std::move(hook));
}

void Engine::guarded(const Behaviour* who, const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    reportFailure(who, what);
  }
}

// For work that belongs to an object and not to one behaviour. The path is built only after a
// failure, so a normal call does not pay for it.
void Engine::guarded(const GameObject& where, const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    reportFailure(where.path(), what);
  }
}

void Engine::reportFailure(const Behaviour* who, const char* what) { reportFailure(describe(who), what); }

// The bare `throw` raises the exception being handled again, so that its type picks the message.
// With no exception in flight it would end the program, hence the calls from catch blocks only.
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
  return lifecycle_.create(std::move(name), parent);
}

void Engine::build(const std::function<void()>& fn) { lifecycle_.build(fn); }
void Engine::destroy(GameObject& object) { lifecycle_.destroy(object); }
void Engine::dontDestroyOnLoad(GameObject& object) { lifecycle_.dontDestroyOnLoad(object); }
GameObject* Engine::find(std::string_view path) const { return lifecycle_.find(path); }
std::vector<GameObject*> Engine::rootObjects() const { return lifecycle_.rootObjects(); }
std::size_t Engine::objectCount() const { return lifecycle_.objectCount(); }
std::size_t Engine::behavioursWithHook(Hook hook) const { return lifecycle_.withHook(hook); }

void Engine::switchScene(const SceneManager::Def& def) {
  lifecycle_.destroyScene();
  // Set before the builder runs, so code called while the scene is built or woken already finds
  // the new scene active.
  scenes_.setActive(def.info);
  log_.info("scene loaded: " + def.info.name);
  build([&] {
    def.builder(*this);
    checkWiring(def.info.name);
  });
  // Copies that removed themselves while waking are gone in the same frame.
  lifecycle_.destroyPending();
}

void Engine::checkWiring(const std::string& scene) {
  // What survived the switch was checked with the scene that built it.
  std::vector<GameObject*> built;
  for (GameObject* root : rootObjects())
    if (!root->persistent()) built.push_back(root);
  for (const std::string& unset : unsetReferences(scene, built)) log_.error("scene wiring: " + unset);
}

// Takes the requested switch at once instead of leaving it to the end of a frame, so the first
// step already has the scene's objects. When no switch is due, nothing is built.
void Engine::start(int buildIndex) {
  scenes_.loadScene(buildIndex);
  if (const SceneManager::Def* def = scenes_.takeDueSwitch()) switchScene(*def);
}

void Engine::runFixedSteps() {
  // The count is read once, so a time scale changed inside a step does not alter how many steps
  // this frame runs. With a count of 2 the order is fixedUpdate, hooks, fixedUpdate, hooks: the
  // hooks see each step's result before the next begins.
  for (int steps = time_.fixedSteps(); steps > 0; --steps) {
    lifecycle_.forEachWithHook(Hook::FixedUpdate, "fixedUpdate", [](Behaviour& b) { b.fixedUpdate(); });
    runHooks(*this, "fixed step hook", fixedStepHooks_, Time::kFixedStep);
  }
}

void Engine::step(double realSeconds) {
  runHooks(*this, "frame-start hook", frameStartHooks_, realSeconds);
  // The clock has not advanced yet at this point, so the delivery below adds the frame's seconds
  // itself: at 10.0 s with a 0.5 s frame, it passes 10.5. A negative frame length counts as zero.
  const auto deliverEvent = [this](const MainThreadQueue::Task& t) { guarded(nullptr, "event", t); };
  // What covers the game (a full-screen ad) keeps its own clock: its countdown may end it now.
  queue_.deliverWhileCovered(time_.realtimeSinceStartup() + std::max(0.0, realSeconds), deliverEvent);
  // Asked only after the delivery above, which may have uncovered the game; in that case the frame
  // goes on in full. Otherwise queued input actions stay in `inputActions_` until a frame that is
  // not covered.
  if (queue_.covered()) return standStill(realSeconds);
  time_.advance(realSeconds);
  scenes_.advanceLoads();

  runHooks(*this, "poller", pollers_);
  queue_.deliver(time_.realtimeSinceStartup(), deliverEvent);

  // A press in the first frame of a scene reaches behaviours that have started, as the player sees
  // them; what the press itself creates starts after it, in the same frame.
  lifecycle_.runPendingStarts();
  std::vector<std::function<void()>> actions;
  // The swap leaves `inputActions_` empty, so an action that queues another adds it for the next
  // frame and cannot disturb the vector being walked.
  actions.swap(inputActions_);
  for (auto& action : actions) guarded(nullptr, "input", action);
  lifecycle_.runPendingStarts();
  runFixedSteps();

  lifecycle_.forEachWithHook(Hook::Update, "update", [](Behaviour& b) { b.update(); });
  routines_.resumeReady();
  invokes_.runDue();
  lifecycle_.forEachWithHook(Hook::LateUpdate, "lateUpdate", [](Behaviour& b) { b.lateUpdate(); });

  // One event goes to all its listeners before the next event is handed out.
  for (const GuiEvent& event : input_.takeGuiEvents())
    lifecycle_.forEachWithHook(Hook::Gui, "onGUI", [&](Behaviour& b) { b.onGUI(event); });

  lifecycle_.destroyPending();
  // This comes after the frame's phases, so behaviours of the new scene get their first update in
  // a later frame.
  if (const SceneManager::Def* def = scenes_.takeDueSwitch()) switchScene(*def);
  input_.endFrame();
  runHooks(*this, "frame-end hook", frameEndHooks_);
}

// Pollers still run, so transfers can move on, but `queue_.deliver` is not called: ordinary
// main-thread events wait until the game is uncovered.
void Engine::standStill(double realSeconds) {
  time_.standStill(realSeconds);
  runHooks(*this, "poller", pollers_);
  input_.endFrame();
  runHooks(*this, "frame-end hook", frameEndHooks_);
}

void Engine::queueInput(std::function<void()> action, const std::string& label) {
  inputActions_.push_back(std::move(action));
  // The hooks hear of the input now, while the action itself waits for the input phase. An empty
  // label queues the action without telling them.
  if (!label.empty()) runHooks(*this, "queued-input hook", queuedInputHooks_, label);
}

void Engine::appPause(bool paused) {
  runHooks(*this, "app event hook", appEventHooks_, AppEvent::Pause, paused);
  // App hooks have no per-frame list: AppPause has index 4, and HookLists keeps only indices 0 to
  // 3. That is why these calls use `forEachActive` and not `forEachWithHook`.
  lifecycle_.forEachActive(Hook::AppPause, "onApplicationPause",
                           [&](Behaviour& b) { b.onApplicationPause(paused); });
}

void Engine::appFocus(bool focused) {
  runHooks(*this, "app event hook", appEventHooks_, AppEvent::Focus, focused);
  lifecycle_.forEachActive(Hook::AppFocus, "onApplicationFocus",
                           [&](Behaviour& b) { b.onApplicationFocus(focused); });
}

void Engine::appQuit() {
  lifecycle_.forEachActive(Hook::AppQuit, "onApplicationQuit", [](Behaviour& b) { b.onApplicationQuit(); });
}

}  // namespace lh
