// The speakers follow the audio sources, on SDL's dummy driver: plays start, replays restart, stops,
// ends, hidden and destroyed sources fall silent, and music streams on its own.
#include "desktop/audio/mixer_audio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"

namespace lh {
namespace {

TEST(MixerAudio, PlaysWhatTheSourcesPlayAndNothingElse) {
  // No sound card in a test run: the dummy driver keeps real time and makes no sound.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  auto capture = std::make_shared<CaptureSink>();
  engine.log().addSink(capture);
  MixerAudio audio(engine.log());
  AudioSource* horn = nullptr;
  AudioSource* music = nullptr;
  engine.build([&] {
    horn = &engine.createObject("Horn").addComponent<AudioSource>();
    horn->clip = makeClip("horn", 5.0);
    music = &engine.createObject("Music").addComponent<AudioSource>();
    music->clip = makeClip("menu theme", 95.0);
  });
  const auto frame = [&] {
    engine.step(1.0 / 60);
    audio.follow(engine);
  };
  frame();
  EXPECT_EQ(audio.soundsPlaying(), 0);
  horn->play();
  music->play();
  frame();
  EXPECT_EQ(audio.soundsPlaying(), 2) << "an effect on a channel and a music track";
  horn->mute = true;
  frame();
  EXPECT_EQ(audio.soundsPlaying(), 2) << "muted sounds play on, unheard";
  horn->stop();
  frame();
  EXPECT_EQ(audio.soundsPlaying(), 1);
  music->gameObject().setActive(false);
  frame();
  EXPECT_EQ(audio.soundsPlaying(), 0) << "a hidden object's sound stops";
  horn->play();
  frame();
  engine.destroy(horn->gameObject());
  frame();
  EXPECT_EQ(audio.soundsPlaying(), 0) << "so does a destroyed one's";
}

// The engine's note: a loop whose rate and loudness change every frame while the mixer's own
// thread reads it, then stops and starts again (under the sanitizers this checks the handover).
TEST(MixerAudio, ALoopFollowsItsPitchAndVolumeEveryFrameAndStops) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  MixerAudio audio(engine.log());
  AudioSource* engineNote = nullptr;
  engine.build([&] {
    engineNote = &engine.createObject("EngineSound").addComponent<AudioSource>();
    engineNote->clip = makeClip("engine", 0.6);
    engineNote->loop = true;
  });
  const auto frame = [&] {
    engine.step(1.0 / 60);
    audio.follow(engine);
  };
  engineNote->play();
  for (int i = 0; i < 40; ++i) {
    engineNote->pitch = 0.7f + 0.05f * static_cast<float>(i);
    engineNote->volume = static_cast<float>(i % 10) / 10.0f;
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(audio.soundsPlaying(), 1) << "frame " << i;
  }
  engineNote->stop();
  frame();
  EXPECT_EQ(audio.soundsPlaying(), 0);
  engineNote->play();
  frame();
  EXPECT_EQ(audio.soundsPlaying(), 1) << "and starts again";
}

}  // namespace
}  // namespace lh
