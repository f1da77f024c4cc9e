// The registry of enabled audio sources.
#include "platform/audio/audio_registry.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"

namespace lh {

// Keeps one list of sources per engine: a source adds itself in onEnable and leaves in onDisable,
// and the bulk mute walks that list.
AudioRegistry& AudioRegistry::of(Engine& engine) { return engine.services().getOrAttach<AudioRegistry>(); }

void AudioRegistry::add(AudioSource& source) {
  // Adding a source twice leaves one entry.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioRegistry::remove(AudioSource& source) { std::erase(sources_, &source); }

std::span<AudioSource* const> audioSourcesOfActiveObjects(Engine& engine) {
  return AudioRegistry::of(engine).sources();
}

// A source enabled after this call keeps its own flag.
void setAllAudioMuted(Engine& engine, bool muted) {
  for (AudioSource* source : audioSourcesOfActiveObjects(engine)) source->mute = muted;
}

}  // namespace lh
