// Scenes by name and build index; switch requests take effect at the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/async_operation.hpp"

namespace lh {

class Engine;
class Log;

using SceneBuilder = std::function<void(Engine&)>;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

/// A background load: progress climbs from 0 to 0.9 over a few frames, then it is done and the
/// scene switches at the end of that frame. A newer request replaces it (it then never completes).
class SceneLoad : public AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const override { return done_; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Log& log) : log_(log) {}

  void registerScene(std::string name, int buildIndex, SceneBuilder builder);
  bool hasScene(std::string_view name) const { return findByName(name) != nullptr; }
  bool hasScene(int buildIndex) const { return findByIndex(buildIndex) != nullptr; }

  /// Requests a switch at the end of this frame; the newest request wins. An unknown scene is
  /// refused with an error line and the running scene stays.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  /// Starts a background load. An unknown scene gives an operation that is done at once.
  std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
  /// Loads the running scene again (by its build index).
  void reloadActiveScene();

  /// The running scene; empty name and index -1 before the first load.
  const SceneInfo& activeScene() const { return active_; }
  bool switchPending() const { return pending_ != nullptr; }

 private:
  // The engine moves background loads on at the start of a frame and takes a due switch at its end.
  friend class Engine;
  struct Def {
    SceneInfo info;
    SceneBuilder builder;
  };
  void advanceLoads();
  const Def* takeDueSwitch();
  void setActive(const SceneInfo& info) { active_ = info; }

  const Def* findByName(std::string_view name) const;
  const Def* findByIndex(int index) const;
  void request(const Def* def, std::shared_ptr<SceneLoad> load);

  Log& log_;
  std::vector<std::unique_ptr<Def>> scenes_;
  SceneInfo active_;
  const Def* pending_ = nullptr;
  std::shared_ptr<SceneLoad> pendingLoad_;  // set when the pending request is a background load
};

}  // namespace lh
