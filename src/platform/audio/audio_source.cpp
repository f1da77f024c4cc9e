// Playback state of a source, kept in real time so a frozen game (time scale 0) still ends its sounds.
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_registry.hpp"
#include "platform/engine/engine.hpp"

namespace lh {

void AudioSource::play() {
  if (!clip) return;
  playing_ = true;
  startedAt_ = engine().time().realtimeSinceStartup();
  ++timesPlayed_;
}

void AudioSource::stop() { playing_ = false; }

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  return loop || engine().time().realtimeSinceStartup() < startedAt_ + clip->lengthSeconds;
}

void AudioSource::onEnable() { AudioRegistry::of(engine()).add(*this); }

void AudioSource::onDisable() {
  playing_ = false;
  AudioRegistry::of(engine()).remove(*this);
}

}  // namespace lh
