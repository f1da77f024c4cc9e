// The music player: a fixed list of tracks played one after the other through the audio source on
// its own object, back to the first after the last, with next, previous, stop, play and mute.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"

namespace lh {

class AudioManager : public Behaviour {
 public:
  /// The track list, played in order.
  std::vector<AudioClipRef> musicClips;
  /// Index of the current track; within the list after every step that plays one.
  std::int32_t currentTrack = 0;
  /// The audio source on this object, fetched at the first frame.
  Ref<AudioSource> source;

  /// Fetches `source`, then PlayMusic.
  void start() override;

  /// If nothing plays, plays the current track from its start and keeps the list going.
  void PlayMusic();
  void NextTitle();
  void PreviousTitle();
  /// Stops playback and the advancing; a later PlayMusic starts the same track again.
  void stopMusic();
  /// Toggles the mute flag of `source`; playback and the advancing go on.
  void Mute();

 private:
  /// Plays the track `by` steps from the current one, wrapping at the ends of the list.
  void changeTrack(int by);
  /// Advances the list once the track has ended. A track just started is first checked a frame
  /// later, so a track that cannot play (no clip) is skipped one frame at a time, never in a loop.
  Routine WaitForMusicEnd(bool checkAtOnce);
  void restartWaitForMusicEnd(bool checkAtOnce);
};

}  // namespace lh
