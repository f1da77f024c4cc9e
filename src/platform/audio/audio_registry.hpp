// Every audio source on an active object, kept as sources are enabled and disabled (no tree walks).
#pragma once

#include <span>
#include <vector>

namespace lh {

class AudioSource;
class Engine;

class AudioRegistry {
 public:
  /// The engine's registry, created on first use.
  static AudioRegistry& of(Engine& engine);

  void add(AudioSource& source);
  void remove(AudioSource& source);
  std::span<AudioSource* const> sources() const { return sources_; }

 private:
  std::vector<AudioSource*> sources_;
};

/// Every audio source of the scene's active objects.
std::span<AudioSource* const> audioSourcesOfActiveObjects(Engine& engine);
/// Sets the mute flag of every audio source of the active objects ("mute all" / "unmute all").
void setAllAudioMuted(Engine& engine, bool muted);

}  // namespace lh
