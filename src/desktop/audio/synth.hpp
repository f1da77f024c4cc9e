// The game's sounds, made at start-up from oscillators and noise: effects and three music tracks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

/// Mono 16-bit samples.
struct Pcm {
  int rate = 16000;  ///< samples per second
  std::vector<std::int16_t> samples;
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

enum class SoundKind { Click, Horn, Success, Fail, Blip, Music, Engine, Scrub, Thud, Beep };

/// What a clip named `clipName` sounds like: "click", "horn", "success" ("reward", "unlock", "coin"
/// too), "fail", "engine", "scrub", "thud", "beep"; a clip of 20 seconds or more is music; anything
/// else a short blip.
SoundKind soundKindFor(std::string_view clipName, double clipSeconds);

/// Sounds that loop (the engine, the scrub, the beep) are whole periods of themselves, so they join
/// up without a click; the engine's is a diesel at kEngineClipRpm, for a player that changes its rate.
/// An effect, `seconds` long where its kind has no length of its own (the horn, the blip).
Pcm synthEffect(SoundKind kind, double seconds, int rate = 44100);
/// Music track `track` (0, 1 or 2: each its own key, tempo and tune), `seconds` long, ending softly.
Pcm synthMusic(int track, double seconds, int rate = 16000);
/// How many music tracks there are.
inline constexpr int kMusicTracks = 3;
/// Length of each music track, seconds: every one lasts over a minute.
double musicTrackSeconds(int track);

/// The samples as a complete RIFF/WAVE file in memory, for loaders that read files.
std::vector<std::uint8_t> wavFile(const Pcm& pcm);

}  // namespace lh
