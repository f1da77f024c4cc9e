// Oscillators, envelopes and noise for the effects; a small arranger (bass, pad, drums, tune) for music.
#include "desktop/audio/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/vehicle/truck_sound.hpp"

namespace lh {
namespace {

constexpr double kTwoPi = 6.283185307179586;

double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// A small deterministic noise source: the same track sounds the same on every run.
struct Noise {
  std::uint32_t state;
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

struct Buffer {
  int rate;
  std::vector<float> samples;

  Buffer(int samplesPerSecond, double seconds)
      : rate(samplesPerSecond),
        samples(static_cast<std::size_t>(std::max(0.0, seconds) * samplesPerSecond), 0.0f) {}

  std::size_t at(double seconds) const { return static_cast<std::size_t>(std::max(0.0, seconds) * rate); }

  // Adds `voice(t)` for t from 0 to `length` seconds, starting at `start`.
  template <class Voice>
  void add(double start, double length, Voice voice) {
    const std::size_t from = at(start);
    const std::size_t to = std::min(samples.size(), at(start + length));
    for (std::size_t i = from; i < to; ++i)
      samples[i] += static_cast<float>(voice(static_cast<double>(i - from) / rate));
  }

  Pcm finish(double fadeIn, double fadeOut, double peak) const {
    float loudest = 1e-6f;
    for (float v : samples) loudest = std::max(loudest, std::abs(v));
    Pcm pcm;
    pcm.rate = rate;
    pcm.samples.resize(samples.size());
    const double total = static_cast<double>(samples.size()) / rate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      double gain = 1.0;
      if (fadeIn > 0 && t < fadeIn) gain = t / fadeIn;
      if (fadeOut > 0 && t > total - fadeOut) gain = std::min(gain, (total - t) / fadeOut);
      const double v = std::tanh(samples[i] / loudest * 1.2) / std::tanh(1.2) * peak * gain;
      pcm.samples[i] = static_cast<std::int16_t>(std::clamp(v, -1.0, 1.0) * 32767.0);
    }
    return pcm;
  }
};

// Rises in `attack` seconds and dies away with time constant `decay`.
double envelope(double t, double attack, double decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A warm tone: a few harmonics of a saw.
double buzz(double hz, double t, int harmonics) {
  double v = 0;
  for (int h = 1; h <= harmonics; ++h) v += std::sin(kTwoPi * hz * h * t) / h;
  return v;
}

Pcm click(int rate) {
  Buffer b(rate, 0.06);
  Noise noise{0x1234567u};
  b.add(0, 0.06,
        [&](double t) { return (noise.next() * 0.5 + std::sin(kTwoPi * 2200 * t)) * std::exp(-t / 0.008); });
  return b.finish(0, 0.005, 0.7);
}

Pcm horn(double seconds, int rate) {
  const double length = std::max(seconds, 0.3);
  Buffer b(rate, length);
  // Two pipes a minor third apart, like a truck's air horn.
  b.add(0, length, [&](double t) {
    const double wobble = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t);
    return buzz(185.0 * wobble, t, 7) + buzz(220.0 * wobble, t, 7) * 0.8;
  });
  return b.finish(0.03, 0.08, 0.75);
}

Pcm success(int rate) {
  Buffer b(rate, 1.0);
  const std::array<double, 4> notes{72, 76, 79, 84};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const double hz = noteHz(notes[i]);
    b.add(0.1 * static_cast<double>(i), 0.9 - 0.1 * static_cast<double>(i), [&](double t) {
      return (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * hz * 2 * t)) * envelope(t, 0.005, 0.25);
    });
  }
  return b.finish(0, 0.05, 0.7);
}

Pcm fail(int rate) {
  Buffer b(rate, 0.8);
  const std::array<double, 3> notes{67, 63, 60};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const double hz = noteHz(notes[i]);
    const double length = i + 1 == notes.size() ? 0.45 : 0.18;
    b.add(0.18 * static_cast<double>(i), length,
          [&](double t) { return buzz(hz, t, 5) * envelope(t, 0.01, 0.2); });
  }
  return b.finish(0, 0.05, 0.65);
}

Pcm blip(double seconds, int rate) {
  const double length = std::clamp(seconds, 0.05, 0.3);
  Buffer b(rate, length);
  b.add(0, length, [&](double t) { return std::sin(kTwoPi * 880 * t) * envelope(t, 0.003, length / 4); });
  return b.finish(0, 0.01, 0.5);
}

// Six cylinders, four strokes: three firings a turn. 0.6 s holds a whole number of turns (10) and
// firings (30 at 1000 rpm), so the loop joins up.
Pcm engine(int rate) {
  const double turnHz = kEngineClipRpm / 60.0;
  const double fireHz = turnHz * 3.0;
  Buffer b(rate, 0.6);
  Noise noise{0x51ed27u};
  b.add(0, 0.6, [&](double t) {
    const double phase = std::fmod(t * fireHz, 1.0);
    const double knock = noise.next() * std::exp(-phase * 9.0);  // each firing's bark
    return buzz(fireHz, t, 6) + 0.5 * std::sin(kTwoPi * turnHz * t) +
           0.35 * std::sin(kTwoPi * fireHz * 0.5 * t) + 0.6 * knock;
  });
  return b.finish(0, 0, 0.8);
}

// Noise through a band of filters, warmed up over the loop once so that its end meets its start,
// with a faint squeal that wobbles twice a loop.
Pcm scrub(int rate) {
  const double seconds = 0.8;
  Buffer b(rate, seconds);
  Noise noise{0x7a11cu};
  std::vector<double> raw(b.samples.size());
  for (double& v : raw) v = noise.next();
  double low = 0;
  double lower = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < raw.size(); ++i) {
      low += (raw[i] - low) * 0.35;
      lower += (low - lower) * 0.05;
      if (pass == 1) b.samples[i] = static_cast<float>(low - lower);
    }
  b.add(0, seconds,
        [&](double t) { return 0.25 * std::sin(kTwoPi * 1150.0 * t + 3.0 * std::sin(kTwoPi * 2.5 * t)); });
  return b.finish(0, 0, 0.7);
}

// A dull knock: a low tone that falls in pitch, under a short burst of muffled noise.
Pcm thud(int rate) {
  Buffer b(rate, 0.5);
  Noise noise{0x7b0du};
  double muffled = 0;
  b.add(0, 0.5, [&](double t) {
    muffled += (noise.next() - muffled) * 0.08;
    return std::sin(kTwoPi * (45 + 60 * std::exp(-t / 0.05)) * t) * std::exp(-t / 0.12) +
           1.5 * muffled * std::exp(-t / 0.04);
  });
  return b.finish(0.002, 0.05, 0.9);
}

// A reversing alarm: half a second of a hard 1 kHz tone, half a second of quiet.
Pcm beep(int rate) {
  Buffer b(rate, 1.0);
  b.add(0, 0.5, [&](double t) {
    const double edge = std::min({1.0, t / 0.005, (0.5 - t) / 0.005});
    return (std::sin(kTwoPi * 1000 * t) + std::sin(kTwoPi * 3000 * t) / 3) * edge;
  });
  return b.finish(0, 0, 0.5);
}

struct Style {
  double bpm;
  int root;                   // midi note of the key
  std::array<int, 4> chords;  // semitones above the root, one chord a bar
  std::array<int, 5> scale;   // pentatonic steps for the tune
  bool minor;
  std::uint32_t seed;
  double seconds;
};

const std::array<Style, kMusicTracks> kStyles{{
    {112, 45, {0, 8, 3, 10}, {0, 3, 5, 7, 10}, true, 0x9e3779b9u, 68.0},  // A minor, driving
    {96, 43, {0, 5, 7, 5}, {0, 2, 4, 7, 9}, false, 0x85ebca6bu, 75.0},    // G major, easy cruising
    {124, 40, {0, 3, 8, 7}, {0, 3, 5, 7, 10}, true, 0xc2b2ae35u, 82.0},   // E minor, night run
}};

}  // namespace

SoundKind soundKindFor(std::string_view clipName, double clipSeconds) {
  std::string name(clipName);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  if (clipSeconds >= 20.0) return SoundKind::Music;
  if (has("click")) return SoundKind::Click;
  if (has("horn")) return SoundKind::Horn;
  if (has("success") || has("reward") || has("unlock") || has("coin")) return SoundKind::Success;
  if (has("fail")) return SoundKind::Fail;
  if (has("engine")) return SoundKind::Engine;
  if (has("scrub")) return SoundKind::Scrub;
  if (has("thud")) return SoundKind::Thud;
  if (has("beep")) return SoundKind::Beep;
  return SoundKind::Blip;
}

Pcm synthEffect(SoundKind kind, double seconds, int rate) {
  switch (kind) {
    case SoundKind::Click:
      return click(rate);
    case SoundKind::Horn:
      return horn(seconds, rate);
    case SoundKind::Success:
      return success(rate);
    case SoundKind::Fail:
      return fail(rate);
    case SoundKind::Engine:
      return engine(rate);
    case SoundKind::Scrub:
      return scrub(rate);
    case SoundKind::Thud:
      return thud(rate);
    case SoundKind::Beep:
      return beep(rate);
    case SoundKind::Blip:
    case SoundKind::Music:
      break;
  }
  return blip(seconds, rate);
}

double musicTrackSeconds(int track) {
  return kStyles[static_cast<std::size_t>(std::clamp(track, 0, kMusicTracks - 1))].seconds;
}

Pcm synthMusic(int track, double seconds, int rate) {
  const Style& style = kStyles[static_cast<std::size_t>(std::clamp(track, 0, kMusicTracks - 1))];
  Buffer b(rate, seconds);
  Noise noise{style.seed};
  const double beat = 60.0 / style.bpm;
  const double bar = beat * 4;
  const int bars = static_cast<int>(seconds / bar);
  int tune = 2;  // position in the scale, walked step by step
  for (int n = 0; n < bars; ++n) {
    const double start = n * bar;
    const int chord = style.root + style.chords[static_cast<std::size_t>(n % 4)];
    const int section = (n / 8) % 4;  // 8 bars each: intro, full, break, full
    // Pad: the chord held through the bar, swelling in.
    const int third = style.minor ? 3 : 4;
    for (int interval : {0, third, 7}) {
      const double hz = noteHz(chord + 24 + interval);
      b.add(start, bar, [&, hz](double t) {
        return 0.09 * (std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * hz * 2.003 * t)) *
               std::min(1.0, t / 0.4) * std::min(1.0, (bar - t) / 0.2);
      });
    }
    for (int step = 0; step < 8; ++step) {
      const double at = start + step * beat / 2;
      // Bass on the beats and the off-beat before each.
      if (step % 2 == 0 || step == 7) {
        const double hz = noteHz(chord + (step == 7 ? 7 : 0));
        b.add(at, beat * 0.45,
              [&, hz](double t) { return 0.32 * buzz(hz, t, 4) * envelope(t, 0.005, 0.12); });
      }
      if (section == 2 && n % 8 < 6) continue;  // the break: pad and bass only
      // Kick on 1 and 3, snare on 2 and 4, hats on every eighth.
      if (step % 4 == 0) {
        b.add(at, 0.22, [](double t) {
          return 0.8 * std::sin(kTwoPi * (50 + 70 * std::exp(-t / 0.03)) * t) * std::exp(-t / 0.09);
        });
      }
      if (step % 4 == 2 && section != 0) {
        b.add(at, 0.18, [&](double t) { return 0.3 * noise.next() * std::exp(-t / 0.05); });
      }
      b.add(at, 0.05, [&](double t) { return 0.06 * noise.next() * std::exp(-t / 0.012); });
      // The tune: a walk over the scale, played in the full sections, with rests.
      if (section % 2 == 1 && (noise.next() > -0.35)) {
        tune = std::clamp(tune + static_cast<int>(std::lround(noise.next() * 2.0)), 0, 9);
        const int degree = style.scale[static_cast<std::size_t>(tune % 5)] + 12 * (tune / 5);
        const double hz = noteHz(style.root + 24 + degree);
        const double length = beat * (noise.next() > 0.5 ? 0.9 : 0.45);
        b.add(at, length, [&, hz, length](double t) {
          return 0.16 * (std::sin(kTwoPi * hz * t) + 0.4 * std::sin(kTwoPi * hz * 3 * t) * 0.3) *
                 envelope(t, 0.01, length * 0.6);
        });
      }
    }
  }
  return b.finish(1.5, 3.0, 0.8);
}

std::vector<std::uint8_t> wavFile(const Pcm& pcm) {
  const auto bytes = static_cast<std::uint32_t>(pcm.samples.size() * sizeof(std::int16_t));
  std::vector<std::uint8_t> file(44 + bytes);
  std::uint8_t* p = file.data();
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>(v >> (8 * i));
  };
  const auto put16 = [&](std::uint16_t v) {
    *p++ = static_cast<std::uint8_t>(v);
    *p++ = static_cast<std::uint8_t>(v >> 8);
  };
  const auto tag = [&](const char* four) {
    std::memcpy(p, four, 4);
    p += 4;
  };
  const auto rate = static_cast<std::uint32_t>(pcm.rate);
  tag("RIFF");
  put32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(bytes);
  for (std::int16_t s : pcm.samples) put16(static_cast<std::uint16_t>(s));
  return file;
}

}  // namespace lh
