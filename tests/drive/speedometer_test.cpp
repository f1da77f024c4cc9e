// The speedometer on a real truck: whole km/h going forwards, "R" in reverse, never a speed backwards.
#include "drive/speedometer.hpp"

#include <gtest/gtest.h>

#include "support/drive_scene.hpp"

namespace lh {
namespace {

// Drives a physics truck through rest, throttle, braking, reverse and forwards again, comparing
// the label with the truck's own signed speed. The phases share one truck and run in order, since
// each starts from the motion the last one left.
class SpeedometerTest : public test::DriveScene {};

TEST_F(SpeedometerTest, ShowsTheSpeedForwardsAndRInReverse) {
  ground();
  TruckVehicle& t = truck();
  Text* text = nullptr;
  engine.build([&] {
    GameObject& o = engine.createObject("SpeedText");
    text = &o.addComponent<Text>();
    auto& s = o.addComponent<Speedometer>();
    s.trucks = {t.gameObject()};
    s.speedText = *text;
  });
  frames(10);
  EXPECT_EQ(text->text(), "0 km/h");

  hold(Input::kThrottle, 1.0f);
  frames(120);
  EXPECT_EQ(text->text(), std::to_string(std::lround(t.speedKmh())) + " km/h");
  EXPECT_NE(text->text(), "0 km/h");

  hold(Input::kThrottle, 0.0f);
  hold(Input::kBrake, 1.0f);
  // Brake stays held: it first slows the truck, then drives it backwards. Above 2 km/h the label
  // must not yet say R.
  for (frames(1); t.speedKmh() > 2.0f; frames(1))
    ASSERT_NE(text->text(), "R") << "braking at " << t.speedKmh() << " km/h";
  frames(90);
  ASSERT_LT(t.speedKmh(), -3.0f);
  EXPECT_EQ(text->text(), "R") << "backwards at " << t.speedKmh() << " km/h";

  hold(Input::kBrake, 0.0f);
  hold(Input::kThrottle, 1.0f);
  // The 300-frame cap makes a truck that never reaches 5 km/h end the loop.
  for (int i = 0; i < 300 && t.speedKmh() < 5.0f; ++i) frames(1);
  EXPECT_EQ(text->text(), std::to_string(std::lround(t.speedKmh())) + " km/h") << "forwards again";
}

}  // namespace
}  // namespace lh
