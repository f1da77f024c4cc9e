// From the truck's speed, pedals, slide and knocks to its four sources, once a frame.
#include "platform/vehicle/truck_sounds.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/references.hpp"
#include "platform/vehicle/truck_sound.hpp"
#include "platform/vehicle/truck_vehicle.hpp"

namespace lh {
namespace {

// Seconds for the engine to settle on a new note: quick enough to follow a shift, slow enough
// that a tapped key does not click.
constexpr float kEngineEase = 0.08f;

void loop(AudioSource& source, bool on) {
  if (on && !source.isPlaying()) source.play();
  if (!on && source.isPlaying()) source.stop();
}

}  // namespace

void TruckSounds::update() {
  GameObject* truck = firstActiveInHierarchy(trucks);
  TruckVehicle* vehicle = truck ? truck->getComponent<TruckVehicle>() : nullptr;
  if (!vehicle) {
    silent();
    return;
  }
  const DriveControls* controls = vehicle->controls.tryGet();
  const DriveCommand command = controls ? controls->command() : DriveCommand{};
  const EngineNote note = engineNote(vehicle->tuning.drive, vehicle->speedKmh(), command.throttle);

  AudioSource& engineLoop = engineSound.get();
  const float ease = 1.0f - std::exp(-engine().time().deltaTime() / kEngineEase);
  if (!engineLoop.isPlaying()) {
    engineLoop.pitch = note.pitch;
    engineLoop.volume = note.volume;
    engineLoop.play();
  }
  engineLoop.pitch += (note.pitch - engineLoop.pitch) * ease;
  engineLoop.volume += (note.volume - engineLoop.volume) * ease;

  AudioSource& scrub = scrubSound.get();
  scrub.volume = scrubLevel(vehicle->slideSpeed());
  loop(scrub, scrub.volume > 0.0f);

  AudioSource& thud = thudSound.get();
  if (const float knock = thudVolume(vehicle->takeImpact());
      knock > 0.0f && (!thud.isPlaying() || knock > thud.volume)) {
    thud.volume = knock;
    thud.play();
  }

  loop(reverseBeep.get(), vehicle->reversing());
}

void TruckSounds::silent() {
  for (const Ref<AudioSource>* s : {&engineSound, &scrubSound, &reverseBeep}) loop(s->get(), false);
}

void TruckSounds::references(ReferenceVisitor& v) const {
  v.required("trucks", trucks);
  v.required("engineSound", engineSound);
  v.required("scrubSound", scrubSound);
  v.required("thudSound", thudSound);
  v.required("reverseBeep", reverseBeep);
}

}  // namespace lh
