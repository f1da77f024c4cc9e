// A sound source on an object: clip, play from the start, stop, is-playing (real time), mute.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/behaviour.hpp"

namespace lh {

class AudioSource : public Behaviour {
 public:
  AudioClipRef clip;
  bool loop = false;
  bool mute = false;
  /// 0 to 1: how loud the clip plays (mute makes it 0 whatever this says).
  float volume = 1.0f;
  /// Playback rate of a looping clip, 1 as made: 2 plays it an octave up and twice as fast. A clip
  /// that plays once keeps its rate, so it still ends after its length.
  float pitch = 1.0f;

  /// Plays the clip from its start. Without a clip nothing plays.
  void play();
  void stop();
  /// A non-looping clip stops by itself once its length of real time has passed.
  bool isPlaying() const;
  /// How many times play() started the clip; the audio backend and tests read it.
  int timesPlayed() const { return timesPlayed_; }

  void onEnable() override;
  void onDisable() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0.0;
  int timesPlayed_ = 0;
};

}  // namespace lh
