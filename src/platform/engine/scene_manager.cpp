// Scene registry and the pending-switch rule: one request at a time, the newest wins.
#include "platform/engine/scene_manager.hpp"

#include "platform/engine/log.hpp"

namespace lh {
namespace {
// A background load climbs this much per frame until it reaches 0.9.
constexpr float kLoadStep = 0.3f;
constexpr float kLoadReady = 0.9f;
}  // namespace

void SceneManager::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
  // Either match removes an entry, so one call can drop two scenes: registering "B" at 1 removes
  // both "A" at 1 and "B" at 2. This has to come before the next statement, which moves `name`
  // away.
  std::erase_if(scenes_,
                [&](const auto& d) { return d->info.buildIndex == buildIndex || d->info.name == name; });
  scenes_.push_back(std::make_unique<Def>(Def{{std::move(name), buildIndex}, std::move(builder)}));
}

const SceneManager::Def* SceneManager::findByName(std::string_view name) const {
  for (const auto& d : scenes_)
    if (d->info.name == name) return d.get();
  return nullptr;
}

const SceneManager::Def* SceneManager::findByIndex(int index) const {
  for (const auto& d : scenes_)
    if (d->info.buildIndex == index) return d.get();
  return nullptr;
}

// Scene and load are replaced together. A null load marks a plain request, which also lets go of a
// background load still under way, so nothing advances that one again.
void SceneManager::request(const Def* def, std::shared_ptr<SceneLoad> load) {
  pending_ = def;
  pendingLoad_ = std::move(load);
}

void SceneManager::loadScene(std::string_view name) {
  // Only a known scene reaches request(), so a refused name leaves an earlier pending switch in
  // place.
  if (const Def* d = findByName(name)) return request(d, nullptr);
  log_.error("scene switch refused: no scene named \"" + std::string(name) + "\" is registered");
}

void SceneManager::loadScene(int buildIndex) {
  if (const Def* d = findByIndex(buildIndex)) return request(d, nullptr);
  log_.error("scene switch refused: no scene at build index " + std::to_string(buildIndex) +
             " is registered");
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
  auto load = std::make_shared<SceneLoad>();
  if (const Def* d = findByName(name)) {
    request(d, load);
  } else {
    log_.error("scene load refused: no scene named \"" + std::string(name) + "\" is registered");
    // Done without any request: a routine awaiting the load goes on, though no switch follows and
    // progress stays at 0.
    load->done_ = true;
  }
  return load;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
  auto load = std::make_shared<SceneLoad>();
  if (const Def* d = findByIndex(buildIndex)) {
    request(d, load);
  } else {
    log_.error("scene load refused: no scene at build index " + std::to_string(buildIndex) +
               " is registered");
    load->done_ = true;
  }
  return load;
}

// Before the first load the index is -1, so this ends in the refusal line unless a scene is
// registered at -1.
void SceneManager::reloadActiveScene() { loadScene(active_.buildIndex); }

void SceneManager::advanceLoads() {
  if (!pendingLoad_ || pendingLoad_->done_) return;
  // The finish takes a call of its own after 0.9 is reached: progress reads 0.3, 0.6, 0.9, and the
  // fourth call sets 1.0 and done.
  if (pendingLoad_->progress_ >= kLoadReady) {
    pendingLoad_->progress_ = 1.0f;
    pendingLoad_->done_ = true;
  } else {
    pendingLoad_->progress_ = std::min(kLoadReady, pendingLoad_->progress_ + kLoadStep);
  }
}

const SceneManager::Def* SceneManager::takeDueSwitch() {
  // A plain request is due at once, a background one only after advanceLoads() has marked it done.
  if (!pending_ || (pendingLoad_ && !pendingLoad_->done_)) return nullptr;
  const Def* due = pending_;
  pending_ = nullptr;
  // Drops only the manager's share; a caller still holding the load can go on reading it as done.
  pendingLoad_.reset();
  return due;
}

}  // namespace lh
