// Voices kept per audio source (by weak reference), effects on mixer channels, music on its stream.
#include "desktop/audio/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "desktop/audio/synth.hpp"
#include "platform/audio/audio_registry.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"

namespace lh {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 32;

enum class Device { Real, Dummy, None };

Device openDevice(Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
    return Device::Real;
  const std::string why = SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // No sound card: the dummy driver plays in real time, so sounds still end when they should.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    log.info("audio: no sound device (" + why + "); running silent");
    return Device::Dummy;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  log.info("audio: no sound device (" + why + "); running silent");
  return Device::None;
}

struct Voice {
  Ref<AudioSource> source;
  int timesPlayed = -1;
  int channel = -1;  // effects
  bool music = false;
};

}  // namespace

struct MixerAudio::Impl {
  Log& log;
  Device device;
  std::map<SoundKind, std::vector<std::uint8_t>> effectFiles;
  std::map<std::string, Mix_Chunk*> chunks;  // by clip name, made from effectFiles
  std::vector<std::vector<std::uint8_t>> trackFiles;
  std::vector<Mix_Music*> tracks;
  std::map<std::string, int> trackOf;  // clip name to track, in the order music clips first play
  std::map<const AudioSource*, Voice> voices;
  const AudioSource* musicOwner = nullptr;

  explicit Impl(Log& engineLog) : log(engineLog), device(openDevice(engineLog)) {
    if (device == Device::None) return;
    Mix_AllocateChannels(kChannels);
    for (SoundKind kind : {SoundKind::Click, SoundKind::Success, SoundKind::Fail})
      effectFiles[kind] = wavFile(synthEffect(kind, 1.0, kRate));
    for (int t = 0; t < kMusicTracks; ++t) {
      trackFiles.push_back(wavFile(synthMusic(t, musicTrackSeconds(t))));
      // The file stays ours: the mixer streams from it while the track plays.
      SDL_RWops* rw =
          SDL_RWFromConstMem(trackFiles.back().data(), static_cast<int>(trackFiles.back().size()));
      tracks.push_back(rw ? Mix_LoadMUS_RW(rw, 1) : nullptr);
    }
  }

  ~Impl() {
    if (device == Device::None) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
    for (Mix_Music* track : tracks) Mix_FreeMusic(track);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Mix_Chunk* chunkFor(const AudioClip& clip) {
    const std::string key = clip.name + "/" + std::to_string(clip.lengthSeconds);
    if (auto found = chunks.find(key); found != chunks.end()) return found->second;
    const SoundKind kind = soundKindFor(clip.name, clip.lengthSeconds);
    std::vector<std::uint8_t> made;
    const std::vector<std::uint8_t>* file = nullptr;
    if (auto ready = effectFiles.find(kind); ready != effectFiles.end()) {
      file = &ready->second;
    } else {
      made = wavFile(synthEffect(kind, clip.lengthSeconds, kRate));
      file = &made;
    }
    // Loading converts the samples into the device's format; the file is not needed after.
    SDL_RWops* rw = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    chunks[key] = chunk;
    return chunk;
  }

  Mix_Music* trackFor(const AudioClip& clip) {
    auto found = trackOf.find(clip.name);
    if (found == trackOf.end())
      found = trackOf.emplace(clip.name, static_cast<int>(trackOf.size()) % kMusicTracks).first;
    return tracks[static_cast<std::size_t>(found->second)];
  }

  void silence(Voice& v, const AudioSource* key) {
    if (v.music && musicOwner == key) {
      Mix_HaltMusic();
      musicOwner = nullptr;
    }
    if (v.channel >= 0) Mix_HaltChannel(v.channel);
    v.channel = -1;
  }

  void start(Voice& v, AudioSource& source) {
    const AudioClip& clip = *source.clip;
    v.music = soundKindFor(clip.name, clip.lengthSeconds) == SoundKind::Music;
    if (v.music) {
      // The track repeats for as long as the source says the music plays.
      if (Mix_Music* track = trackFor(clip); track && Mix_PlayMusic(track, -1) == 0) musicOwner = &source;
    } else if (Mix_Chunk* chunk = chunkFor(clip)) {
      v.channel = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
    }
  }

  void volume(const Voice& v, const AudioSource& source) {
    const int level = source.mute ? 0 : MIX_MAX_VOLUME;
    if (v.music && musicOwner == &source) Mix_VolumeMusic(level * 3 / 4);
    if (v.channel >= 0) Mix_Volume(v.channel, level);
  }

  void follow(Engine& engine) {
    std::map<const AudioSource*, bool> seen;
    for (AudioSource* source : audioSourcesOfActiveObjects(engine)) {
      seen[source] = true;
      Voice& v = voices[source];
      // A new source at the address of a destroyed one is a new voice.
      if (v.source.tryGet() != source) {
        silence(v, source);
        v = Voice{Ref<AudioSource>(*source)};
      }
      if (!source->isPlaying()) {
        silence(v, source);
      } else if (v.timesPlayed != source->timesPlayed()) {
        silence(v, source);
        start(v, *source);
      }
      v.timesPlayed = source->timesPlayed();
      volume(v, *source);
    }
    for (auto it = voices.begin(); it != voices.end();) {
      if (seen.count(it->first)) {
        ++it;
        continue;
      }
      silence(it->second, it->first);
      it = voices.erase(it);
    }
  }
};

MixerAudio::MixerAudio(Log& log) : impl_(std::make_unique<Impl>(log)) {}
MixerAudio::~MixerAudio() = default;

void MixerAudio::follow(Engine& engine) {
  if (impl_->device != Device::None) impl_->follow(engine);
}

bool MixerAudio::audible() const { return impl_->device == Device::Real; }

}  // namespace lh
