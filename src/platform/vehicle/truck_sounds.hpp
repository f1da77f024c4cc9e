// The shown truck heard: its engine note, tyre scrub, the thud of a knock and the reverse beep.
#pragma once

#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

/// Each frame sets the four sources from the first shown truck of `trucks` (truck_sound.hpp has the
/// numbers): the engine loops with its pitch and volume following the revs and the throttle; the
/// scrub loops while a tyre slides, as loud as the slide; the thud plays once per knock, as loud as
/// the knock, a harder one cutting in over a softer one; the beep loops while the truck is in
/// reverse. With no truck shown the loops stop. The sources are the scene's like any other, so
/// muting all audio mutes these too.
class TruckSounds : public Behaviour {
 public:
  std::vector<Ref<GameObject>> trucks;
  Ref<AudioSource> engineSound;  ///< a looping clip made at kEngineClipRpm
  Ref<AudioSource> scrubSound;   ///< a looping clip
  Ref<AudioSource> thudSound;    ///< a clip that plays once
  Ref<AudioSource> reverseBeep;  ///< a looping clip

  void references(ReferenceVisitor& v) const override;

  void update() override;

 private:
  void silent();
};

}  // namespace lh
