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
