// The made sounds: which clip gets which sound, lengths the engine's clips can rely on, real audio in
// them, and WAV files a loader can read.
#include "desktop/audio/synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lh {
namespace {

// Makes sounds with the synthesiser and measures the samples instead of listening: loudness shows
// that something is there, seconds gives the length, and neighbouring samples show how smooth a
// loop is. Loudness is the root mean square as a share of full scale, so silence and an empty clip
// give 0 and a constant half of full scale gives 0.5. The last test checks the byte layout that
// carries such samples to a WAV reader.
double loudness(const Pcm& pcm) {
  double sum = 0;
  for (std::int16_t s : pcm.samples) sum += static_cast<double>(s) * s;
  return pcm.samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(pcm.samples.size())) / 32768.0;
}

TEST(Synth, ClipsGetTheirSoundByName) {
  struct Case {
    const char* name;
    double seconds;
    SoundKind kind;
  };
  // Length can outweigh the name: "click" is a click at 0.2 s and music at 30 s. "Horn" is matched
  // despite its capital, and "gate" has no sound of its own and gets the blip.
  for (const Case& c : {Case{"click", 0.2, SoundKind::Click}, Case{"Horn", 1.0, SoundKind::Horn},
                        Case{"reward", 1.5, SoundKind::Success}, Case{"unlock", 1.0, SoundKind::Success},
                        Case{"success", 1.0, SoundKind::Success}, Case{"fail", 0.6, SoundKind::Fail},
                        Case{"menu theme", 95.0, SoundKind::Music}, Case{"click", 30.0, SoundKind::Music},
                        Case{"engine", 0.6, SoundKind::Engine}, Case{"tyre scrub", 0.8, SoundKind::Scrub},
                        Case{"thud", 0.5, SoundKind::Thud}, Case{"reverse beep", 1.0, SoundKind::Beep},
                        Case{"gate", 0.5, SoundKind::Blip}})
    EXPECT_EQ(soundKindFor(c.name, c.seconds), c.kind) << c.name << " " << c.seconds;
}

TEST(Synth, EffectsAreShortAndAudibleAndTheHornLastsAsLongAsItsClip) {
  for (SoundKind kind :
       {SoundKind::Click, SoundKind::Horn, SoundKind::Success, SoundKind::Fail, SoundKind::Blip}) {
    const Pcm pcm = synthEffect(kind, 1.2);
    EXPECT_GT(loudness(pcm), 0.02) << static_cast<int>(kind);
    EXPECT_LE(pcm.seconds(), 1.3) << static_cast<int>(kind);
  }
  // The horn has to fill the length asked for; the other effects above only have an upper limit.
  EXPECT_NEAR(synthEffect(SoundKind::Horn, 1.2).seconds(), 1.2, 0.01);
}

// A looping sound plays its end straight into its start: that joint is no harsher than any step
// inside it, so the loop does not click.
TEST(Synth, TheTrucksLoopsJoinUpAndTheirOtherSoundsAreShort) {
  for (SoundKind kind : {SoundKind::Engine, SoundKind::Scrub, SoundKind::Beep}) {
    const Pcm pcm = synthEffect(kind, 1.0);
    // Stops here on a nearly empty result, since front and back below need samples to exist.
    ASSERT_GT(pcm.samples.size(), 1000u);
    EXPECT_GT(loudness(pcm), 0.05) << static_cast<int>(kind);
    int steepest = 0;
    for (std::size_t i = 1; i < pcm.samples.size(); ++i)
      steepest = std::max(steepest, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
    // In a loop the last sample is followed by the first, so that step is held to the largest step
    // found within the sound.
    EXPECT_LE(std::abs(pcm.samples.front() - pcm.samples.back()), steepest) << static_cast<int>(kind);
  }
  const Pcm thud = synthEffect(SoundKind::Thud, 1.0);
  EXPECT_GT(loudness(thud), 0.05);
  EXPECT_LE(thud.seconds(), 0.5);
}

TEST(Synth, ThreeDifferentMusicTracksOfOverAMinuteEach) {
  std::vector<Pcm> tracks;
  for (int t = 0; t < kMusicTracks; ++t) {
    EXPECT_GE(musicTrackSeconds(t), 60.0);
    // Synthesised at full length, so the loudness below covers the whole track and not just its
    // opening.
    tracks.push_back(synthMusic(t, musicTrackSeconds(t)));
    EXPECT_NEAR(tracks.back().seconds(), musicTrackSeconds(t), 0.01);
    EXPECT_GT(loudness(tracks.back()), 0.05) << "track " << t;
  }
  EXPECT_EQ(kMusicTracks, 3);
  EXPECT_NE(tracks[0].samples, tracks[1].samples);
  EXPECT_NE(tracks[1].samples, tracks[2].samples);
  // Two separate calls have to agree sample for sample, which rules out randomness that differs
  // between calls.
  EXPECT_EQ(synthMusic(1, 5.0).samples, synthMusic(1, 5.0).samples) << "the same every run";
}

TEST(Synth, WavFilesCarryAHeaderThatMatchesTheSamples) {
  Pcm pcm;
  pcm.rate = 22050;
  pcm.samples = {0, 1000, -1000, 32767};
  const std::vector<std::uint8_t> file = wavFile(pcm);
  // A 44-byte header, then four samples of two bytes.
  ASSERT_EQ(file.size(), 44u + 8u);
  EXPECT_EQ(std::memcmp(file.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(file.data() + 8, "WAVE", 4), 0);
  const auto u32 = [&](std::size_t at) {
    // WAV numbers are stored with the lowest byte first.
    return static_cast<std::uint32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
  };
  // This size leaves out the first 8 bytes of the file: 52 - 8 = 44.
  EXPECT_EQ(u32(4), 36u + 8u);
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(40), 8u);
  // The fourth sample starts 6 bytes into the data; 32767 is 0x7fff, so 0xff comes before 0x7f.
  EXPECT_EQ(file[44 + 6], 0xff);
  EXPECT_EQ(file[44 + 7], 0x7f);
}

}  // namespace
}  // namespace lh
