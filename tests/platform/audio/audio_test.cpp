// Audio sources: real-time playback end, and the registry of sources on active objects.
#include <gtest/gtest.h>

#include "platform/audio/audio_registry.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"

namespace lh {
namespace {

// Steps an engine by hand to check when a source stops playing and which sources the registry
// functions reach. Playback follows real time, so a time scale of zero does not hold it up. The
// registry looks at whether objects are active at the time of the call, parents included.
TEST(AudioSource, PlaysFromTheStartAndEndsByItselfInRealTime) {
  Engine engine;
  AudioSource* source = nullptr;
  engine.build([&] { source = &engine.createObject("Horn").addComponent<AudioSource>(); });
  source->play();
  EXPECT_FALSE(source->isPlaying()) << "no clip, no sound";
  source->clip = makeClip("horn", 1.0);
  source->play();
  engine.time().setTimeScale(0);
  engine.step(0.5);
  EXPECT_TRUE(source->isPlaying());
  // 0.5 s and 0.6 s make 1.1 s, past the end of the 1.0 s clip.
  engine.step(0.6);
  EXPECT_FALSE(source->isPlaying()) << "a frozen game still ends its sounds";
  source->loop = true;
  source->play();
  engine.step(0.3);
  engine.step(0.3);
  engine.step(0.3);
  engine.step(0.3);
  // Four steps of 0.3 s make 1.2 s, so the loop has passed the clip's end once.
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  // The play without a clip does not count, nor does the loop starting over.
  EXPECT_EQ(source->timesPlayed(), 2);
}

TEST(AudioRegistry, ListsOnlySourcesOfActiveObjectsAndMutesThemAll) {
  Engine engine;
  GameObject* panel = nullptr;
  AudioSource* inPanel = nullptr;
  AudioSource* music = nullptr;
  engine.build([&] {
    panel = &engine.createObject("Panel");
    inPanel = &engine.createObject("Click", panel).addComponent<AudioSource>();
    music = &engine.createObject("Music").addComponent<AudioSource>();
    auto& off = engine.createObject("Off");
    off.setActive(false);
    off.addComponent<AudioSource>();
  });
  EXPECT_EQ(audioSourcesOfActiveObjects(engine).size(), 2u);
  // Hiding the parent is enough to take its child's source off the list.
  panel->setActive(false);
  ASSERT_EQ(audioSourcesOfActiveObjects(engine).size(), 1u);
  EXPECT_EQ(audioSourcesOfActiveObjects(engine)[0], music);
  setAllAudioMuted(engine, true);
  EXPECT_TRUE(music->mute);
  EXPECT_FALSE(inPanel->mute) << "hidden objects keep their flag";
  engine.destroy(music->gameObject());
  engine.step(0.016);
  EXPECT_TRUE(audioSourcesOfActiveObjects(engine).empty());
}

}  // namespace
}  // namespace lh
