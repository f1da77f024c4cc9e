// Levellman's load routine.
#include "core/levellman.hpp"

#include "platform/base/decimal_text.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"

namespace lh {

// Starts a routine that polls a background scene load once a frame until it is done, logging its
// progress.
void Levellman::LoadLevel(std::string levelName) {
  startRoutine("LoadAsynchronously", LoadAsynchronously(std::move(levelName)));
}

// Takes the name by value, so the routine still owns it after LoadLevel has returned.
Routine Levellman::LoadAsynchronously(std::string levelName) {
  const std::shared_ptr<SceneLoad> operation = scenes().loadSceneAsync(levelName);
  while (!operation->isDone()) {
    log().debug(decimalText(operation->progress()));
    co_await nextFrame();
  }
}

}  // namespace lh
