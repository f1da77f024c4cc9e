// Voices kept per audio source (by weak reference), effects on mixer channels, music on its stream.
#include "desktop/audio/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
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

// A looping clip at a rate that changes while it plays: the mixer has no rate of its own, so an
// effect on the channel writes the clip's samples over what the channel holds, stepping through
// them at the rate the main thread sets. The samples are the player's and outlive the effect.
struct Resampler {
  const Pcm* pcm = nullptr;
  double step = 1.0;  // clip samples per device sample at rate 1
  int channels = 2;
  std::atomic<float> rate{1.0f};
  double at = 0.0;  // the audio thread's place in the clip

  static void run(int, void* stream, int bytes, void* self) {
    auto& r = *static_cast<Resampler*>(self);
    const std::vector<std::int16_t>& in = r.pcm->samples;
    const auto length = static_cast<double>(in.size());
    auto* out = static_cast<Sint16*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(Sint16)) / r.channels;
    const double wanted = r.rate.load(std::memory_order_relaxed);
    const double advance = (std::isfinite(wanted) ? std::clamp(wanted, 0.1, 4.0) : 1.0) * r.step;
    for (int f = 0; f < frames; ++f) {
      const auto i = static_cast<std::size_t>(r.at);
      const double frac = r.at - static_cast<double>(i);
      const double a = in[i];
      const double b = in[i + 1 < in.size() ? i + 1 : 0];
      const auto v = static_cast<Sint16>(a + (b - a) * frac);
      for (int c = 0; c < r.channels; ++c) out[f * r.channels + c] = v;
      r.at += advance;
      if (r.at >= length) r.at = std::fmod(r.at, length);
    }
  }
};

struct Voice {
  Ref<AudioSource> source;
  int timesPlayed = -1;
  int channel = -1;  // effects: the mixer channel and what it was given
  Mix_Chunk* chunk = nullptr;
  std::unique_ptr<Resampler> resampler;  // loops only, while the channel plays
  bool music = false;
};

// A made effect: its samples (a looping voice reads them at its own rate) and the mixer's copy.
struct Made {
  Pcm pcm;
  Mix_Chunk* chunk = nullptr;
};

}  // namespace

struct MixerAudio::Impl {
  Log& log;
  Device device;
  int deviceRate = kRate;
  int deviceChannels = 2;
  bool resampling = false;           // the device takes 16-bit samples, which the resampler writes
  std::map<SoundKind, Pcm> effects;  // made at start-up
  std::map<std::string, Made> made;  // by clip name and length, from effects or made for the clip
  std::vector<std::vector<std::uint8_t>> trackFiles;
  std::vector<Mix_Music*> tracks;
  std::map<std::string, int> trackOf;  // clip name to track, in the order music clips first play
  std::map<const AudioSource*, Voice> voices;
  const AudioSource* musicOwner = nullptr;

  explicit Impl(Log& engineLog) : log(engineLog), device(openDevice(engineLog)) {
    if (device == Device::None) return;
    Mix_AllocateChannels(kChannels);
    Uint16 format = 0;
    if (Mix_QuerySpec(&deviceRate, &format, &deviceChannels) == 0) deviceChannels = 0;
    resampling = format == AUDIO_S16SYS && deviceChannels > 0 && deviceRate > 0;
    for (SoundKind kind : {SoundKind::Click, SoundKind::Success, SoundKind::Fail, SoundKind::Engine,
                           SoundKind::Scrub, SoundKind::Thud, SoundKind::Beep})
      effects[kind] = synthEffect(kind, 1.0, kRate);
    trackFiles.reserve(kMusicTracks);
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
    for (auto& [name, m] : made) Mix_FreeChunk(m.chunk);
    for (Mix_Music* track : tracks) Mix_FreeMusic(track);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Made& madeFor(const AudioClip& clip) {
    const std::string key = clip.name + "/" + std::to_string(clip.lengthSeconds);
    if (auto found = made.find(key); found != made.end()) return found->second;
    const SoundKind kind = soundKindFor(clip.name, clip.lengthSeconds);
    Made m;
    if (auto ready = effects.find(kind); ready != effects.end())
      m.pcm = ready->second;
    else
      m.pcm = synthEffect(kind, clip.lengthSeconds, kRate);
    // Loading converts the samples into the device's format; the file is not needed after.
    const std::vector<std::uint8_t> file = wavFile(m.pcm);
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    m.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    return made.emplace(key, std::move(m)).first->second;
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
    // A channel whose sound ended may carry another source's sound by now: leave that one playing.
    if (v.channel >= 0 && Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk) {
      // Taken off under the mixer's lock before its samples may go.
      if (v.resampler) Mix_UnregisterEffect(v.channel, &Resampler::run);
      Mix_HaltChannel(v.channel);
    }
    v.channel = -1;
    v.chunk = nullptr;
    v.resampler.reset();
  }

  void start(Voice& v, AudioSource& source) {
    const AudioClip& clip = *source.clip;
    v.music = soundKindFor(clip.name, clip.lengthSeconds) == SoundKind::Music;
    if (v.music) {
      // The track repeats for as long as the source says the music plays.
      if (Mix_Music* track = trackFor(clip); track && Mix_PlayMusic(track, -1) == 0) musicOwner = &source;
      return;
    }
    Made& m = madeFor(clip);
    if (!m.chunk || m.pcm.samples.empty()) return;
    v.channel = Mix_PlayChannel(-1, m.chunk, source.loop ? -1 : 0);
    if (v.channel < 0) return;
    v.chunk = m.chunk;
    if (!source.loop || !resampling) return;
    auto r = std::make_unique<Resampler>();
    r->pcm = &m.pcm;
    r->step = static_cast<double>(m.pcm.rate) / deviceRate;
    r->channels = deviceChannels;
    r->rate = source.pitch;
    if (Mix_RegisterEffect(v.channel, &Resampler::run, nullptr, r.get()) != 0) v.resampler = std::move(r);
  }

  void volume(const Voice& v, const AudioSource& source) {
    const int level =
        source.mute ? 0
                    : static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(source.volume, 0.0f, 1.0f)));
    if (v.resampler) v.resampler->rate.store(source.pitch, std::memory_order_relaxed);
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
        v = Voice{};
        v.source = Ref<AudioSource>(*source);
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

int MixerAudio::soundsPlaying() const {
  if (impl_->device == Device::None) return 0;
  return Mix_Playing(-1) + (Mix_PlayingMusic() ? 1 : 0);
}

}  // namespace lh
