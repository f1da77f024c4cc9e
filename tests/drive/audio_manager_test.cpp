// The music player: track order and wrap-around, play, stop, mute, and lists it cannot play.
#include "drive/audio_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_registry.hpp"
#include "support/script_fixture.hpp"

namespace lh {
namespace {

// Both pointers are set by start() and point to components that the engine owns, so they are null
// before start() and follow the newest player after a second call.
class MusicPlayer : public test::ScriptFixture {
 protected:
  static constexpr double kFrame = 0.25;  // real seconds; each track lasts 1 s

  void start(std::vector<AudioClipRef> clips = {makeClip("a", 1.0), makeClip("b", 1.0), makeClip("c", 1.0)}) {
    engine.build([&] {
      GameObject& o = object("MusicPlayer");
      source = &o.addComponent<AudioSource>();
      player = &o.addComponent<AudioManager>();
      player->musicClips = std::move(clips);
    });
    // The first track begins within this frame, so a test can call playing() straight after
    // start().
    engine.step(kFrame);
  }
  /// The track now playing, or "" when silent.
  std::string playing() const { return source->isPlaying() ? source->clip->name : ""; }
  /// What plays in each of the next `seconds` seconds, sampled at their first frame.
  std::vector<std::string> listen(int seconds) {
    std::vector<std::string> heard;
    for (int s = 0; s < seconds; ++s) {
      heard.push_back(playing());
      // Four frames of 0.25 s make up the 1 s a clip lasts, so each entry in the result stands for
      // one track.
      for (int f = 0; f < 4; ++f) engine.step(kFrame);
    }
    return heard;
  }

  AudioSource* source = nullptr;
  AudioManager* player = nullptr;
};

using Tracks = std::vector<std::string>;

TEST_F(MusicPlayer, PlaysTheListInOrderAndWrapsAround) {
  start();
  // start() never hands the source over, so the player must have found it by itself.
  EXPECT_EQ(player->source.tryGet(), source);
  EXPECT_EQ(listen(5), (Tracks{"a", "b", "c", "a", "b"}));
  EXPECT_LE(engine.routines().count(), 1u);
}

TEST_F(MusicPlayer, NextAndPreviousWrapAtBothEnds) {
  start();
  player->PreviousTitle();
  EXPECT_EQ(playing(), "c");
  EXPECT_EQ(player->currentTrack, 2);
  player->NextTitle();
  EXPECT_EQ(playing(), "a");
  // From index 0 in a list of three, 20 presses end at 20 mod 3 = 2, which is "c".
  for (int press = 0; press < 20; ++press) player->NextTitle();
  EXPECT_EQ(engine.routines().count(), 1u) << "a new start replaces the waiting routine";
  EXPECT_EQ(listen(2), (Tracks{"c", "a"}));
}

TEST_F(MusicPlayer, PlayMusicWhilePlayingDoesNothing) {
  start();
  // One more frame puts "a" partway through, so a restart would show up as a second play.
  engine.step(kFrame);
  player->PlayMusic();
  EXPECT_EQ(source->timesPlayed(), 1);
  EXPECT_EQ(player->currentTrack, 0);
}

TEST_F(MusicPlayer, StopStaysSilentAndPlayRestartsTheSameTrack) {
  start();
  listen(1);
  ASSERT_EQ(playing(), "b");
  player->stopMusic();
  // Four silent seconds outlast any 1 s track, so a routine still waiting to advance would have
  // broken the silence.
  EXPECT_EQ(listen(4), (Tracks{"", "", "", ""}));
  const int before = source->timesPlayed();
  player->PlayMusic();
  EXPECT_EQ(playing(), "b");
  EXPECT_EQ(source->timesPlayed(), before + 1) << "from its start";
  EXPECT_EQ(listen(2), (Tracks{"b", "c"}));
}

TEST_F(MusicPlayer, MuteTogglesAndTheListAdvancesWhileMuted) {
  start();
  player->Mute();
  EXPECT_TRUE(source->mute);
  EXPECT_EQ(listen(3), (Tracks{"a", "b", "c"}));
  player->Mute();
  EXPECT_FALSE(source->mute);
  // Muting the whole scene overrides the player's own flag.
  player->Mute();
  setAllAudioMuted(engine, false);
  EXPECT_FALSE(source->mute);
}

TEST_F(MusicPlayer, AnEmptyListPlaysNothing) {
  // With no entries there is no valid index, so every button must leave the source and the
  // routines untouched.
  start({});
  player->NextTitle();
  player->PreviousTitle();
  player->PlayMusic();
  EXPECT_EQ(listen(2), (Tracks{"", ""}));
  EXPECT_EQ(source->timesPlayed(), 0);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(MusicPlayer, ATrackWithoutAClipIsSkippedOneFrameAtATime) {
  start({makeClip("a", 1.0), nullptr, makeClip("c", 1.0)});
  // "a" began in the frame that start() ran. These four take it to its end, and the player lands
  // on the null entry at index 1 without moving past it yet.
  for (int f = 0; f < 4; ++f) engine.step(kFrame);  // "a" has ended
  EXPECT_EQ(player->currentTrack, 1);
  engine.step(kFrame);
  EXPECT_EQ(playing(), "c");

  start({nullptr, nullptr});  // nothing playable: no endless loop within a frame
  // Eight one-frame skips through two entries lead back to index 0.
  for (int f = 0; f < 8; ++f) engine.step(kFrame);
  EXPECT_EQ(player->currentTrack, 0);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace lh
