// The values the truck's sounds follow: engine note by speed and throttle, scrub by slide, thud by
// knock, reverse by speed and pedals; then a real truck on Bullet driving its four sources.
#include "platform/vehicle/truck_sound.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/audio_source.hpp"
#include "platform/vehicle/drive_model.hpp"
#include "platform/vehicle/truck_sounds.hpp"
#include "support/drive_scene.hpp"

namespace lh {
namespace {

// Checks the truck's sound rules in two stages. The first four tests call engineNote, scrubLevel,
// thudVolume and inReverse directly with tables of speeds and pedals, so a wrong curve shows up
// without physics. The fixture's tests then drive a truck on Bullet and read the state of four
// audio sources that TruckSounds controls. In those, a truck has to exist before the sounds are
// built for it, and frames have to run before a source reflects the truck's motion or the held
// input.
TEST(TruckSound, TheEngineNoteFollowsTheRevsOfItsGearAndTheThrottle) {
  const DriveTuning drive;  // top speed 130 km/h, reverse 20 km/h
  struct Case {
    float kmh;
    float throttle;
    int gear;
    float rpm;
    float volume;
  };
  // Rpm is speed over the gear's top speed, times 2500: 15 / 19.5 × 2500 = 1923 in first, 20 / 39
  // × 2500 = 1282 in second. The volumes fit 0.25 + 0.3 × (rpm − 700) / 1800 + 0.45 × throttle, so
  // 100 km/h at half throttle gives 0.25 + 0.204 + 0.225 = 0.679.
  const Case cases[] = {
      {0, 0, 1, 700, 0.25f},         // idle
      {0, 1, 1, 1200, 0.783f},       // revving against the clutch
      {15, 1, 1, 1923, 0.904f},      // first gear, 19.5 km/h at the red line
      {19.5f, 1, 1, 2500, 1.0f},     // the shift point
      {20, 1, 2, 1282, 0.797f},      // second: the note drops
      {20, 0, 2, 1282, 0.347f},      // off the throttle: quieter, same revs
      {100, 0.5f, 5, 1923, 0.679f},  // top gear
      {130, 1, 5, 2500, 1.0f},       // the governor
      {180, 0, 5, 2500, 0.55f},      // downhill past it: no higher
      {-10, 0, 0, 1250, 0.342f},     // reverse, half its top speed
      {-30, 0, 0, 2500, 0.55f},
  };
  for (const Case& c : cases) {
    const EngineNote n = engineNote(drive, c.kmh, c.throttle);
    EXPECT_EQ(n.gear, c.gear) << c.kmh << " km/h";
    EXPECT_NEAR(n.rpm, c.rpm, 1.0f) << c.kmh << " km/h";
    EXPECT_NEAR(n.pitch, c.rpm / kEngineClipRpm, 0.002f) << c.kmh << " km/h";
    EXPECT_NEAR(n.volume, c.volume, 0.002f) << c.kmh << " km/h, throttle " << c.throttle;
  }
}

TEST(TruckSound, AcceleratingClimbsInEachGearAndDropsOnlyAtTheFourShifts) {
  const DriveTuning drive;
  int drops = 0;
  float last = engineNote(drive, 0, 1).pitch;
  for (float kmh = 0.5f; kmh <= 130.0f; kmh += 0.5f) {
    const float pitch = engineNote(drive, kmh, 1).pitch;
    // Equal pitches are not drops, so stretches where the note holds level pass. Five gears have
    // four shifts between them; a fifth drop would mean the note falls inside a gear.
    if (pitch < last) ++drops;
    EXPECT_GE(pitch, 0.7f);
    EXPECT_LE(pitch, 2.5f);
    last = pitch;
  }
  EXPECT_EQ(drops, 4);
}

TEST(TruckSound, ScrubAndThudStaySilentBelowTheirThresholdsAndGrowToFull) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One input in m/s feeds both functions: as sideways slide for the scrub, as a knock for the
  // thud. The thud jumps from silence to 0.2 at 0.6 m/s and then rises in a straight line to 1 at
  // 5 m/s: 0.8 m/s gives 0.2 + 0.8 × 0.2 / 4.4 = 0.236.
  struct Case {
    float in;
    float scrub;
    float thud;
  };
  // Resting against a barrier costs g × 1/60 s = 0.16 m/s a step: no thud.
  for (const Case& c :
       {Case{0, 0, 0}, Case{0.16f, 0, 0}, Case{0.59f, 0, 0}, Case{0.6f, 0, 0.2f}, Case{0.8f, 0, 0.236f},
        Case{2.5f, 0.5f, 0.545f}, Case{5, 1, 1}, Case{40, 1, 1}, Case{nan, 0, 0}}) {
    // NaN has to come out as silence. If it passed through, the comparison would fail, since NaN
    // is near nothing.
    EXPECT_NEAR(scrubLevel(c.in), c.scrub, 0.002f) << c.in;
    EXPECT_NEAR(thudVolume(c.in), c.thud, 0.002f) << c.in;
  }
}

TEST(TruckSound, ReverseIsRollingBackOrStandingOnTheBrakeWithoutThrottle) {
  struct Case {
    float speed;  // m/s
    float throttle;
    float brake;
    bool reverse;
  };
  // The rows at ±0.3 m/s mark the band that counts as standing: there the brake decides, and a
  // slight roll back with no pedal is not reversing.
  for (const Case& c : {Case{0, 0, 0, false}, Case{0, 0, 1, true}, Case{0.3f, 0, 0.5f, true},
                        Case{3, 0, 1, false},  // braking while rolling forward
                        Case{0, 1, 1, false},  // throttle wins
                        Case{-2, 0, 0, true},  // rolling back
                        Case{-2, 1, 0, true},  // still rolling back while the throttle stops it
                        Case{-0.3f, 0, 0, false}}) {
    DriveCommand command;
    command.throttle = c.throttle;
    command.brake = c.brake;
    EXPECT_EQ(inReverse(c.speed, command), c.reverse) << c.speed << " m/s " << c.throttle << " " << c.brake;
  }
}

class TruckSoundsTest : public test::DriveScene {
 protected:
  // Needs a truck already built, because its game object goes into the list the sounds follow. The
  // returned reference belongs to the engine's object, not to the test.
  TruckSounds& sounds(TruckVehicle& truck) {
    TruckSounds* s = nullptr;
    engine.build([&] {
      GameObject& o = engine.createObject("TruckSounds");
      s = &o.addComponent<TruckSounds>();
      s->trucks = {truck.gameObject()};
      // The sources hang below the TruckSounds object. The thud alone does not loop, so its
      // timesPlayed() counts knocks, while the others are judged by isPlaying().
      const auto source = [&](const char* name, bool loop) {
        auto& a = engine.createObject(name, &o).addComponent<AudioSource>();
        a.clip = makeClip(name, 0.5);
        a.loop = loop;
        return Ref<AudioSource>(a);
      };
      s->engineSound = source("engine", true);
      s->scrubSound = source("scrub", true);
      s->thudSound = source("thud", false);
      s->reverseBeep = source("beep", true);
    });
    return *s;
  }
};

TEST_F(TruckSoundsTest, TheEngineRevsUpUnderThrottleAndTheBeepSoundsOnlyInReverse) {
  ground();
  TruckVehicle& t = truck();
  TruckSounds& s = sounds(t);
  frames(30);
  ASSERT_TRUE(s.engineSound->isPlaying());
  EXPECT_NEAR(s.engineSound->pitch, kIdleRpm / kEngineClipRpm, 0.01f);
  // Kept from idling so that the later check measures the rise under throttle and not an absolute
  // level.
  const float idleVolume = s.engineSound->volume;
  EXPECT_FALSE(s.reverseBeep->isPlaying());

  hold(Input::kThrottle, 1.0f);
  frames(120);
  EXPECT_GT(t.speedKmh(), 10.0f);
  EXPECT_GT(s.engineSound->pitch, 1.2f);
  EXPECT_GT(s.engineSound->volume, idleVolume + 0.3f);
  EXPECT_FALSE(s.reverseBeep->isPlaying());
  EXPECT_FALSE(s.scrubSound->isPlaying()) << "straight ahead: no slide";

  hold(Input::kThrottle, 0.0f);
  hold(Input::kBrake, 1.0f);
  // The frame limit ends the loop if the truck never backs up; the speed check after it then
  // fails.
  for (int i = 0; i < 600 && t.speedKmh() > -5.0f; ++i) {
    frames(1);
    // Near standstill the held brake already means reverse, at 0.3 m/s (about 1 km/h) for
    // instance, so silence is demanded only while the truck clearly rolls forward.
    if (t.speedKmh() > 3.0f) {
      EXPECT_FALSE(s.reverseBeep->isPlaying()) << "braking is not reversing";
    }
  }
  EXPECT_LT(t.speedKmh(), -5.0f);
  EXPECT_TRUE(s.reverseBeep->isPlaying());
  // Covers the whole run: settling on the ground, pulling away and braking must not count as
  // knocks either.
  EXPECT_EQ(s.thudSound->timesPlayed(), 0) << "nothing was hit";

  engine.build([&] { t.gameObject().setActive(false); });
  frames(1);
  EXPECT_FALSE(s.engineSound->isPlaying()) << "no truck shown, no engine";
  EXPECT_FALSE(s.reverseBeep->isPlaying());
}

TEST_F(TruckSoundsTest, AKnockOnAWallThudsByItsForceAndPushingAgainstItDoesNot) {
  ground();
  // The wall stands on the ground with its near face at z = 13.5, which leaves the truck room to
  // gather speed.
  box("Wall", {0, 1.5f, 14}, {8, 3, 1}, 0.0f);
  TruckVehicle& t = truck();
  TruckSounds& s = sounds(t);
  hold(Input::kThrottle, 1.0f);
  float fastest = 0.0f;
  for (int i = 0; i < 600 && s.thudSound->timesPlayed() == 0; ++i) {
    frames(1);
    // The peak is kept because the collision may already have slowed the truck by the time the
    // thud is seen.
    fastest = std::max(fastest, t.speedKmh());
  }
  ASSERT_EQ(s.thudSound->timesPlayed(), 1) << "hit the wall at " << fastest << " km/h";
  EXPECT_GT(fastest, 15.0f);
  // On thudVolume's line, 0.5 stands for a knock of 2.25 m/s, well below the 15 km/h (4.2 m/s) the
  // truck must have reached.
  EXPECT_GT(s.thudSound->volume, 0.5f) << "a firm knock at " << fastest << " km/h";
  frames(60);
  // Counted afresh after the rebound has settled, since further knocks while bouncing are allowed;
  // only steady pushing has to stay silent.
  const int played = s.thudSound->timesPlayed();
  frames(120);
  EXPECT_EQ(s.thudSound->timesPlayed(), played) << "held against the wall under throttle: silence";
  EXPECT_LT(std::abs(t.speedKmh()), 2.0f);
}

TEST_F(TruckSoundsTest, TyresScrubInATurnTooTightForTheSpeed) {
  ground();
  TruckVehicle& t = truck();
  TruckSounds& s = sounds(t);
  hold(Input::kThrottle, 1.0f);
  for (int i = 0; i < 900 && t.speedKmh() < 50.0f; ++i) frames(1);
  ASSERT_GE(t.speedKmh(), 50.0f);
  EXPECT_FALSE(s.scrubSound->isPlaying());
  hold(Input::kSteer, 1.0f);
  float loudest = 0.0f;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    // The loudest moment is taken because the slide comes and goes during the turn, and a volume
    // left on a stopped source is not heard.
    if (s.scrubSound->isPlaying()) loudest = std::max(loudest, s.scrubSound->volume);
  }
  EXPECT_GT(loudest, 0.3f) << "the tyres slide sideways";
}

}  // namespace
}  // namespace lh
