// The truck table on real Bullet: every truck drives, and light ones are measurably quicker than heavy ones.
#include "core/truck_tuning.hpp"

#include <gtest/gtest.h>

#include "core/truck_facts.hpp"
#include "support/drive_scene.hpp"

namespace lh {
namespace {

TEST(TruckTuning, EveryTruckOfTheTableGetsATuningItCanDriveWith) {
  float lightest = 1e9f;
  float heaviest = 0.0f;
  for (const TruckModel& model : truckCatalog()) {
    const VehicleTuning t = truckTuning(model);
    EXPECT_NO_THROW(t.validate()) << model.name;
    EXPECT_EQ(t.wheelCount(), 2 * model.axles) << model.name;
    lightest = std::min(lightest, t.mass);
    heaviest = std::max(heaviest, t.mass);
  }
  EXPECT_EQ(truckTuning(truckCatalog().front()).mass, lightest) << "the pickup is the lightest";
  EXPECT_EQ(truckTuning(truckCatalog().back()).mass, heaviest);
}

struct Pace {
  int slot;
  double minSeconds;  // 0 to 50 km/h at full throttle on the flat
  double maxSeconds;
  float maxStop;  // metres to stop from 50 km/h at full brake
};

class TruckPaceTest : public test::DriveScene, public ::testing::WithParamInterface<Pace> {};

TEST_P(TruckPaceTest, ReachesFiftyAndStopsAsItsSizeSays) {
  const Pace& p = GetParam();
  const TruckModel& model = truckCatalog()[static_cast<std::size_t>(p.slot)];
  ground();
  TruckVehicle& t = truck(truckTuning(model));
  frames(60);
  EXPECT_EQ(t.wheelsOnGround(), 2 * model.axles);
  EXPECT_NEAR(t.transform().position().y, 0.0f, 0.05f) << "stands at its ride height";
  const double seconds = secondsTo(t, 50.0f);
  EXPECT_GE(seconds, p.minSeconds) << model.name;
  EXPECT_LE(seconds, p.maxSeconds) << model.name;
  const float from = t.transform().position().z;
  hold(Input::kBrake, 1.0f);
  while (t.speedKmh() > 0.5f && engine.time().time() < 120.0) frames(1);
  EXPECT_LT(t.transform().position().z - from, p.maxStop) << model.name;
  EXPECT_GT(t.transform().up().y, 0.99f) << "stays upright";
}

// The bands do not overlap: each row is measurably slower than the one before.
INSTANTIATE_TEST_SUITE_P(Table, TruckPaceTest,
                         ::testing::Values(Pace{0, 4.0, 5.8, 15.0},     // Pickup Mule
                                           Pace{3, 7.0, 8.6, 15.0},     // Timber Hauler
                                           Pace{6, 9.5, 11.0, 16.0},    // Reefer Express
                                           Pace{13, 12.2, 13.5, 18.0},  // Desert Road Train
                                           Pace{15, 13.6, 15.0, 19.0})  // Longhaul King
);

// The garage's 0-50 figure of every truck is what the truck does on Bullet now.
class TruckFactsTest : public test::DriveScene, public ::testing::WithParamInterface<int> {};

TEST_P(TruckFactsTest, TheGaragesSprintFigureIsTheMeasuredOne) {
  const int slot = GetParam();
  ground();
  TruckVehicle& t = truck(truckTuning(truckCatalog()[static_cast<std::size_t>(slot)]));
  frames(60);
  const double measured = secondsTo(t, 50.0f);
  EXPECT_NEAR(truckFacts(slot).zeroToFiftySeconds, measured, 0.05)
      << truckCatalog()[static_cast<std::size_t>(slot)].name << " now takes " << measured << " s";
}

INSTANTIATE_TEST_SUITE_P(EveryTruck, TruckFactsTest, ::testing::Range(0, kTruckCount));

TEST(TruckFacts, PowerMassAndTopSpeedAreTheTuningsAndTheLineSaysThemAll) {
  const VehicleTuning king = truckTuning(truckCatalog()[15]);
  const TruckFacts f = truckFacts(15);
  EXPECT_FLOAT_EQ(f.powerKw * 1000.0f, king.drive.enginePower);
  EXPECT_FLOAT_EQ(f.massKg, king.mass);
  EXPECT_FLOAT_EQ(f.topSpeedKmh, king.drive.topSpeedKmh);
  EXPECT_EQ(factsLine({165.0f, 12440.0f, 110.0f, 8.06f}),
            "165 kW  \xC2\xB7  12.4 t  \xC2\xB7  110 km/h  \xC2\xB7  0-50 in 8.1 s");
  EXPECT_THROW(truckFacts(16), std::out_of_range);
  EXPECT_THROW(truckFacts(-1), std::out_of_range);
}

}  // namespace
}  // namespace lh
