// The speakers: SDL2_mixer plays what the engine's audio sources say is playing.
#pragma once

#include <memory>

namespace lh {

class Engine;
class Log;

/// Opens the sound device and makes the game's sounds. Without a device it retries on SDL's dummy
/// driver, which keeps time but makes no sound; failing that it runs silent. Either way it says so
/// once in the log and the game carries on.
class MixerAudio {
 public:
  explicit MixerAudio(Log& log);
  ~MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// Once a frame: a source that started playing (again) is started from its beginning, one that
  /// stopped, ended, was disabled or destroyed falls silent, a muted one plays on at volume 0, the
  /// others at their volume; a looping one at its pitch (taken up by the mixer's thread at once).
  /// Clips of 20 seconds or more play as music (one at a time, the newest wins).
  void follow(Engine& engine);
  /// Whether sound reaches a real device.
  bool audible() const;
  /// Sounds playing now, effects and music; 0 when running silent.
  int soundsPlaying() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lh
