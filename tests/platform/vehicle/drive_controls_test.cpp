// A truck's orders from held buttons and the input model's driving axes; nothing from hidden controls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "support/drive_scene.hpp"

namespace lh {
namespace {

// Drives a simulated truck from on-screen buttons or input axes and judges the result by where it
// stands two seconds later. Each case's setUp runs once, after the truck has settled, and its
// settings last through all 120 frames because held buttons and axes keep their state until
// changed. The position bounds are wide, so they check direction and rough strength, not exact
// tuning. Two smaller tests pin down the axis and held-button rules that the driving cases rely
// on.
struct ControlCase {
  const char* name;
  std::function<void(test::DriveScene&, Engine&)> setUp;
  float minForward;  // metres along +z after two seconds
  float maxForward;
  float sideways;  // sign of the drift along x: -1 left, 0 none, 1 right
};

// The public accessors let the case lambdas, which stand outside the class, reach the scene's
// controls.
class ControlsTest : public test::DriveScene, public ::testing::WithParamInterface<ControlCase> {
 public:
  Button& gasButton() { return *gas; }
  Button& brakeButton() { return *brake; }
  Button& leftButton() { return *left; }
  Button& rightButton() { return *right; }
  GameObject& canvasObject() { return *canvas; }
};

TEST_P(ControlsTest, DriveTheTruck) {
  const ControlCase& c = GetParam();
  ground();
  TruckVehicle& t = truck();
  // Lets the truck come to rest on the ground first, so settling is not mistaken for driving.
  frames(10);
  // The lambdas cast the scene back to ControlsTest, which is valid because this call passes a
  // ControlsTest.
  c.setUp(*this, engine);
  frames(120);
  const glm::vec3 p = t.transform().position();
  EXPECT_GE(p.z, c.minForward);
  EXPECT_LE(p.z, c.maxForward);
  if (c.sideways == 0.0f) {
    EXPECT_LT(std::abs(p.x), 0.2f);
  } else {
    // Multiplying by the sign folds both directions into one check: x = -2 with sideways = -1
    // gives 2, which passes.
    EXPECT_GT(p.x * c.sideways, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ControlsTest,
    ::testing::Values(
        ControlCase{"GasButton",
                    [](auto& s, Engine&) { static_cast<ControlsTest&>(s).gasButton().setHeld(true); }, 3.0f,
                    100.0f, 0.0f},
        ControlCase{"ThrottleAxis", [](auto&, Engine& e) { e.input().setAxis(Input::kThrottle, 1.0f); }, 3.0f,
                    100.0f, 0.0f},
        ControlCase{"HalfThrottleIsSlower",
                    [](auto&, Engine& e) { e.input().setAxis(Input::kThrottle, 0.3f); }, 0.5f, 4.0f, 0.0f},
        ControlCase{"BrakeButtonReversesFromStanding",
                    [](auto& s, Engine&) { static_cast<ControlsTest&>(s).brakeButton().setHeld(true); },
                    -100.0f, -0.5f, 0.0f},
        ControlCase{"RightButton",
                    [](auto& s, Engine&) {
                      // Steering needs motion to show as sideways drift, so the gas is held too.
                      static_cast<ControlsTest&>(s).gasButton().setHeld(true);
                      static_cast<ControlsTest&>(s).rightButton().setHeld(true);
                    },
                    1.0f, 100.0f, 1.0f},
        ControlCase{"SteerAxisLeft",
                    [](auto&, Engine& e) {
                      e.input().setAxis(Input::kThrottle, 1.0f);
                      e.input().setAxis(Input::kSteer, -1.0f);
                    },
                    1.0f, 100.0f, -1.0f},
        ControlCase{"HiddenGasButtonGivesNothingFromAnyDevice",
                    [](auto& s, Engine& e) {
                      // The button is held before it is hidden and the throttle axis is set as
                      // well, so hiding it must cut off both sources; the truck may move at most
                      // 0.1 m.
                      auto& c = static_cast<ControlsTest&>(s);
                      c.gasButton().setHeld(true);
                      c.gasButton().gameObject().setActive(false);
                      e.input().setAxis(Input::kThrottle, 1.0f);
                    },
                    -0.1f, 0.1f, 0.0f},
        ControlCase{"HiddenCanvasGivesNothing",
                    [](auto& s, Engine& e) {
                      // The gas button itself stays active here; hiding the canvas above it must
                      // silence the axis too.
                      static_cast<ControlsTest&>(s).canvasObject().setActive(false);
                      e.input().setAxis(Input::kThrottle, 1.0f);
                    },
                    -0.1f, 0.1f, 0.0f}),
    [](const ::testing::TestParamInfo<ControlCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(DrivingAxes, HoldTheirValueClampedUntilSetAgain) {
  Input input;
  input.setAxis(Input::kThrottle, 0.4f);
  input.setAxis(Input::kSteer, -3.0f);
  // NaN fails every ordered comparison, so an ordinary clamp can let it through; the axis must
  // read 0 instead.
  input.setAxis(Input::kBrake, std::numeric_limits<float>::quiet_NaN());
  // Ending the frame must not reset the axes, or a stick held still would stop driving the truck.
  input.endFrame();
  EXPECT_FLOAT_EQ(input.axis("Throttle"), 0.4f) << "held across frames";
  EXPECT_FLOAT_EQ(input.axis("Steer"), -1.0f);
  EXPECT_FLOAT_EQ(input.axis("Brake"), 0.0f);
  input.setAxis(Input::kThrottle, 2.0f);
  EXPECT_FLOAT_EQ(input.axis("Throttle"), 1.0f);
  // Names outside the driving axes are refused with an exception, not silently stored.
  EXPECT_THROW(input.setAxis("Mouse X", 1.0f), std::invalid_argument);
}

TEST(ButtonHeld, CountsOnlyWhileShownAndInteractable) {
  Engine engine;
  Button* button = nullptr;
  GameObject* panel = nullptr;
  engine.build([&] {
    panel = &engine.createObject("Panel");
    button = &engine.createObject("Gas", panel).addComponent<Button>();
  });
  EXPECT_FALSE(button->held());
  button->setHeld(true);
  EXPECT_TRUE(button->held());
  panel->setActive(false);
  EXPECT_FALSE(button->held()) << "hiding a held button lets go of what it drives";
  // Shown again before interactable is cleared, so that flag alone accounts for the next false.
  panel->setActive(true);
  button->interactable = false;
  EXPECT_FALSE(button->held());
  button->interactable = true;
  button->setHeld(false);
  EXPECT_FALSE(button->held());
}

}  // namespace
}  // namespace lh
