// AudioManager: the track list, its wrap-around and the routine that advances it.
#include "drive/audio_manager.hpp"

#include "platform/engine/game_object.hpp"

namespace lh {
namespace {
constexpr const char* kWaitForMusicEnd = "WaitForMusicEnd";
}  // namespace

void AudioManager::start() {
  source = gameObject().getComponent<AudioSource>();
  PlayMusic();
}

void AudioManager::PlayMusic() {
  if (source->isPlaying() || musicClips.empty()) return;
  // One back, so that the routine's advance lands on the current track again.
  --currentTrack;
  if (currentTrack < 0) currentTrack = static_cast<std::int32_t>(musicClips.size()) - 1;
  restartWaitForMusicEnd(true);
}

void AudioManager::NextTitle() { changeTrack(1); }

void AudioManager::PreviousTitle() { changeTrack(-1); }

void AudioManager::changeTrack(int by) {
  source->stop();
  if (musicClips.empty()) return;
  const auto last = static_cast<std::int32_t>(musicClips.size()) - 1;
  currentTrack += by;
  // Past the end goes to the other end; any index outside the list counts as past the end, so the
  // invariant holds even when the list was changed under a running player.
  if (currentTrack > last || currentTrack < 0) currentTrack = by > 0 ? 0 : last;
  source->clip = musicClips[static_cast<std::size_t>(currentTrack)];
  source->play();
  restartWaitForMusicEnd(false);
}

void AudioManager::restartWaitForMusicEnd(bool checkAtOnce) {
  // At most one waits: a new start replaces the one already waiting.
  stopRoutines(kWaitForMusicEnd);
  startRoutine(kWaitForMusicEnd, WaitForMusicEnd(checkAtOnce));
}

Routine AudioManager::WaitForMusicEnd(bool checkAtOnce) {
  if (!checkAtOnce) co_await nextFrame();
  while (source->isPlaying()) co_await nextFrame();
  NextTitle();
}

void AudioManager::stopMusic() {
  source->stop();
  stopRoutines(kWaitForMusicEnd);
}

void AudioManager::Mute() { source->mute = !source->mute; }

}  // namespace lh
