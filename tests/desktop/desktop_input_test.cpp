// Window events into the game: presses become clicks, keys click bound buttons and drive, fingers are
// touches, and an ad on screen takes every press.
#include "desktop/desktop_input.hpp"

#include <gtest/gtest.h>

#include "canvas_fixture.hpp"
#include "desktop/ads/overlay_ad_presenter.hpp"
#include "desktop/ui/canvas_layout.hpp"
#include "desktop/ui/overlay_layout.hpp"

namespace lh {
namespace {

using T = WindowEvent::Type;
using S = WindowEvent::Source;

// Feeds made-up window events through DesktopInput and checks the clicks, held buttons, touches
// and axes the game then sees. Each event is handled against a fresh layout and the ad presenter,
// which comes first while an ad is showing. Handling records the state of keys and pointers;
// beginFrame then passes it on to the engine's input, and the engine step after it lets the game
// act, so most checks follow a full frame. Keys and controller buttons drive the key twin of a
// control, while sticks and triggers drive the control's own axis. Window positions count from the
// top left, and the engine's from the bottom left.
WindowEvent pointer(T type, S source, glm::vec2 at, std::int64_t id = 0) {
  WindowEvent e;
  e.type = type;
  e.source = source;
  e.position = at;
  e.pointer = id;
  return e;
}

// Makes key, controller button and controller axis events, which carry a name instead of a
// position. The value matters to axis events; keys and buttons leave it at 0.
WindowEvent named(T type, std::string name, float value = 0.0f) {
  WindowEvent e;
  e.type = type;
  e.name = std::move(name);
  e.value = value;
  return e;
}

// The order of the members matters: the presenter and the input are built from the fixture's
// engine, so it must be constructed before them and destroyed after them.
struct DesktopInputTest : ::testing::Test {
  test::CanvasFixture f;
  OverlayAdPresenter ads{f.engine.mainThread(), f.engine.time()};
  DesktopInput input{f.engine};

  // The layout is built anew for each event, so a press is judged by what is shown at that moment.
  void send(const WindowEvent& e) { input.handle(e, CanvasLayout::of(f.engine, {1280, 720}), ads); }
  // beginFrame has to come before the step, or the game would run the frame without the input just
  // sent.
  void frame() {
    input.beginFrame();
    f.engine.step(1.0 / 60);
  }
  // Press and release both arrive before a single frame, as in a quick click that starts and ends
  // between two frames.
  void click(glm::vec2 fromCentre, S source = S::Mouse, std::int64_t id = 0) {
    send(pointer(T::PointerDown, source, test::CanvasFixture::at(fromCentre), id));
    send(pointer(T::PointerUp, source, test::CanvasFixture::at(fromCentre), id));
    frame();
  }
};

TEST_F(DesktopInputTest, AButtonIsClickedWhenReleasedOverItAndHeldWhilePressed) {
  send(pointer(T::PointerDown, S::Mouse, test::CanvasFixture::at({0, -100})));
  frame();
  EXPECT_TRUE(f.ok->held()) << "pedals act while held";
  // The pointers' own record of the press must agree with the held state on the button.
  EXPECT_TRUE(input.pointers().isPressed(*f.ok));
  EXPECT_EQ(f.okClicks, 0) << "a press is not yet a click";
  send(pointer(T::PointerUp, S::Mouse, test::CanvasFixture::at({0, -100})));
  frame();
  EXPECT_EQ(f.okClicks, 1);
  EXPECT_FALSE(f.ok->held());

  // Pressed on the button, released off it: no click.
  send(pointer(T::PointerDown, S::Mouse, test::CanvasFixture::at({0, -100})));
  // The point (400, 300) is bare canvas. The press is still let go, so the button must not stay
  // held although no click comes of it.
  send(pointer(T::PointerUp, S::Mouse, test::CanvasFixture::at({400, 300})));
  frame();
  EXPECT_EQ(f.okClicks, 1);
  EXPECT_FALSE(f.ok->held());

  // Right-clicks are not presses.
  click({0, -100}, S::Mouse, 1);
  // For the mouse the pointer id is the button number, so 1 is not the primary button and the
  // count stays where it was.
  EXPECT_EQ(f.okClicks, 1);
}

TEST_F(DesktopInputTest, FingersPressOnTheirOwnAndTheMouseATouchScreenEmulatesPressesNothing) {
  // Each finger has its own id, 7 and 8, by which its later moves and its release are matched to
  // its press.
  send(pointer(T::PointerDown, S::Finger, test::CanvasFixture::at({0, -100}), 7));
  send(pointer(T::PointerDown, S::Finger, test::CanvasFixture::at({-500, -300}), 8));
  frame();
  EXPECT_TRUE(f.ok->held());
  EXPECT_TRUE(f.back->held());
  ASSERT_EQ(f.engine.input().touchCount(), 2);
  // Ok's press is at window (640, 460), and 720 - 460 = 260 from the bottom.
  EXPECT_EQ(f.engine.input().touch(0).position, glm::vec2(640, 260)) << "touches count from the bottom-left";
  send(pointer(T::PointerMove, S::Finger, test::CanvasFixture::at({10, -90}), 7));
  // The delta is read between beginFrame and the step, where the game would find it. The finger
  // goes from (640, 260) to (650, 270) counted from the bottom left, hence (10, 10).
  input.beginFrame();
  EXPECT_EQ(f.engine.input().touch(0).deltaPosition, glm::vec2(10, 10));
  f.engine.step(1.0 / 60);
  send(pointer(T::PointerUp, S::Finger, test::CanvasFixture::at({-500, -300}), 8));
  frame();
  EXPECT_EQ(f.backClicks, 1);
  EXPECT_TRUE(f.ok->held()) << "the other finger still holds its button";
  EXPECT_EQ(f.engine.input().touchCount(), 1);

  // A touch screen also reports a finger as a mouse. Counting that copy as a press would click the
  // button twice for one tap.
  click({-500, -300}, S::TouchMouse);
  EXPECT_EQ(f.backClicks, 1) << "the finger already pressed it";
  EXPECT_EQ(f.engine.input().mousePosition(), glm::vec3(140, 60, 0)) << "but the mouse moved there";
}

TEST_F(DesktopInputTest, TheMouseMovesInputsMouseAndSendsGuiPointerEvents) {
  send(pointer(T::PointerMove, S::Mouse, {100, 700}));
  send(pointer(T::PointerDown, S::Mouse, {100, 700}));
  send(pointer(T::PointerMove, S::Mouse, {150, 690}));
  // The drag goes 50 pixels right and 10 up, as window y falls from 700 to 690. The axes give a
  // tenth of that, 5 and 1; the first move, which just places the mouse, adds nothing to them.
  EXPECT_FLOAT_EQ(f.engine.input().axis("Mouse X"), 5.0f);
  EXPECT_FLOAT_EQ(f.engine.input().axis("Mouse Y"), 1.0f);
  EXPECT_TRUE(f.engine.input().mouseButton(0));
  send(pointer(T::PointerUp, S::Mouse, {150, 690}));
  EXPECT_FALSE(f.engine.input().mouseButton(0));
  // Taking the events also empties the queue, so the check at the end sees new ones only.
  const std::vector<GuiEvent> events = f.engine.input().takeGuiEvents();
  // Down, drag and up are three events: the move before the press left none.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, GuiEvent::Type::PointerDown);
  // Window y 700 is 720 - 700 = 20 from the bottom.
  EXPECT_EQ(events[0].position, glm::vec2(100, 20));
  EXPECT_EQ(events[1].type, GuiEvent::Type::PointerDrag);
  EXPECT_EQ(events[2].type, GuiEvent::Type::PointerUp);
  send(pointer(T::PointerMove, S::Mouse, {200, 690}));
  EXPECT_TRUE(f.engine.input().takeGuiEvents().empty()) << "moving without a button is no drag";
}

TEST_F(DesktopInputTest, KeysClickTheirButtonsOnceAndDriveWhileHeld) {
  send(named(T::KeyDown, "Return"));
  WindowEvent repeat = named(T::KeyDown, "Return");
  // The system sends repeats while a key stays down. They are marked, so that they can be told
  // from a new press.
  repeat.repeat = true;
  send(repeat);
  send(named(T::PadButtonDown, "Start"));
  frame();
  EXPECT_EQ(f.okClicks, 1) << "a held key repeats, its repeats click nothing";
  EXPECT_EQ(f.backClicks, 1) << "a controller's Start is Escape";

  send(named(T::KeyDown, "Up"));
  send(named(T::KeyDown, "A"));
  send(named(T::KeyDown, "Space"));
  frame();
  Input& in = f.engine.input();
  // Keys hold the key twins, which the truck ramps; the axes themselves are the sticks' and triggers'.
  EXPECT_FLOAT_EQ(in.axis(Input::kThrottleKeys), 1.0f);
  // Space is the brake and A steers left, which is why the steering is negative.
  EXPECT_FLOAT_EQ(in.axis(Input::kBrakeKeys), 1.0f);
  EXPECT_FLOAT_EQ(in.axis(Input::kSteerKeys), -1.0f);
  EXPECT_FLOAT_EQ(in.axis(Input::kThrottle), 0.0f);
  EXPECT_FLOAT_EQ(in.axis(Input::kSteer), 0.0f);
  // The keys are let go before the controller is tried, so that what remains on the axes can come
  // from one source alone.
  send(named(T::KeyUp, "Up"));
  send(named(T::KeyUp, "A"));
  send(named(T::KeyUp, "Space"));
  send(named(T::PadAxis, "TriggerRight", 0.5f));
  send(named(T::PadAxis, "LeftX", 0.1f));
  frame();
  // The trigger's reading goes straight to the throttle's own axis, and the key twin is back at 0
  // because Up was released.
  EXPECT_FLOAT_EQ(in.axis(Input::kThrottle), 0.5f);
  EXPECT_FLOAT_EQ(in.axis(Input::kThrottleKeys), 0.0f);
  EXPECT_FLOAT_EQ(in.axis(Input::kBrakeKeys), 0.0f);
  EXPECT_FLOAT_EQ(in.axis(Input::kSteer), 0.0f) << "a stick at rest a little off centre steers nothing";
  send(named(T::PadAxis, "LeftX", 1.0f));
  send(named(T::KeyDown, "Right"));
  send(named(T::KeyDown, "D"));
  frame();
  EXPECT_FLOAT_EQ(in.axis(Input::kSteer), 1.0f);
  // Right and D each add 1, and the sum of 2 is held to 1.
  EXPECT_FLOAT_EQ(in.axis(Input::kSteerKeys), 1.0f) << "two keys together stay in range";

  // Whatever else holds the controls is not overridden by keys nobody touches.
  in.setAxis(Input::kBrake, 0.3f);
  frame();
  EXPECT_FLOAT_EQ(in.axis(Input::kBrake), 0.3f);
  // No release events were sent for the trigger, the stick or the two keys, so the zeros below
  // come from releaseAll alone.
  input.releaseAll();
  frame();
  EXPECT_FLOAT_EQ(in.axis(Input::kThrottle), 0.0f) << "losing focus lets go of every key";
  EXPECT_FLOAT_EQ(in.axis(Input::kSteer), 0.0f);
  EXPECT_FLOAT_EQ(in.axis(Input::kSteerKeys), 0.0f);
}

TEST_F(DesktopInputTest, AnAdOnScreenTakesEveryPressAndItsCloseControlSkipsIt) {
  std::optional<ShowOutcome> outcome;
  // The ad would run for 3 seconds and end as Completed, so a Skipped outcome can come only from
  // closing it early.
  ads.present({AdNetwork::Max, AdKind::Rewarded, 3.0, ShowOutcome::Completed},
              [&](ShowOutcome o, double) { outcome = o; });
  // A press and a key are both tried on Ok, since they reach a button by different routes and the
  // ad must stop both.
  click({0, -100});
  send(named(T::KeyDown, "Return"));
  frame();
  EXPECT_EQ(f.okClicks, 0) << "nothing under the ad is pressed";
  // Neither input met the close control, so the ad is still running and has not reported.
  EXPECT_FALSE(outcome);

  const CanvasLayout layout = CanvasLayout::of(f.engine, {1280, 720});
  // The close control is placed in canvas units, but pointer events are in window pixels, so its
  // centre has to be converted.
  const glm::vec2 close = layout.toWindow(adCloseControl(layout.units()).centre());
  send(pointer(T::PointerDown, S::Mouse, close));
  send(pointer(T::PointerUp, S::Mouse, close));
  frame();
  EXPECT_EQ(outcome, ShowOutcome::Skipped);
  EXPECT_FALSE(ads.showing());

  ads.present({AdNetwork::Uny, AdKind::Interstitial, 3.0, ShowOutcome::Completed},
              [&](ShowOutcome o, double) { outcome = o; });
  // Clears the first ad's Skipped, which would otherwise satisfy the check below even if Escape
  // did nothing.
  outcome.reset();
  send(named(T::KeyDown, "Escape"));
  frame();
  EXPECT_EQ(outcome, ShowOutcome::Skipped) << "Escape closes the ad, not what is under it";
  // Back is bound to Escape too, so a key passed on after closing the ad would show up here.
  EXPECT_EQ(f.backClicks, 0);
}

// What one press or reading does with the bindings the game ships with.
struct BindingCase {
  const char* name;
  std::vector<WindowEvent> events;
  // The expected values default to zero, so a row names just what moves, and whatever it leaves
  // out is checked to stay at rest.
  float throttle = 0.0f;
  float brake = 0.0f;
  float steer = 0.0f;
  int okClicks = 0;    // Return
  int backClicks = 0;  // Escape
};

// GoogleTest finds this by argument lookup and uses it to print a failing row by name instead of
// as raw bytes.
void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }

// Each row runs in a fixture of its own, so no key or axis stays held from the row before.
struct DesktopBindingTest : DesktopInputTest, testing::WithParamInterface<BindingCase> {};

TEST_P(DesktopBindingTest, MovesTheDrivingAxesAndPressesTheKeysItIsBoundTo) {
  const BindingCase& c = GetParam();
  // The events of a row are sent before the one frame, so inputs that are held together are also
  // combined together.
  for (const WindowEvent& e : c.events) send(e);
  frame();
  Input& in = f.engine.input();
  // What reaches the truck: a control's axis and its key twin together.
  const auto held = [&](std::string_view axis, std::string_view keys) {
    // The sum is not limited here: W gives 1 on the key twin and a trigger 0.5 on the axis, 1.5
    // together. A stick at 1 and the Left key at -1 give 0.
    return in.axis(axis) + in.axis(keys);
  };
  EXPECT_FLOAT_EQ(held(Input::kThrottle, Input::kThrottleKeys), c.throttle);
  EXPECT_FLOAT_EQ(held(Input::kBrake, Input::kBrakeKeys), c.brake);
  EXPECT_FLOAT_EQ(held(Input::kSteer, Input::kSteerKeys), c.steer);
  EXPECT_EQ(f.okClicks, c.okClicks);
  EXPECT_EQ(f.backClicks, c.backClicks);
}

// Presses with no release, so the key or button is still down when the frame is checked.
WindowEvent key(std::string name) { return named(T::KeyDown, std::move(name)); }
WindowEvent pad(std::string name) { return named(T::PadButtonDown, std::move(name)); }
WindowEvent padAxis(std::string name, float value) { return named(T::PadAxis, std::move(name), value); }

// Half of the stick's travel is expected at a reading of 0.575 and not at 0.5, because the range
// beyond the dead zone is stretched to reach from 0 to 1. The row names become test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Defaults, DesktopBindingTest,
    testing::Values(BindingCase{"Up", {key("Up")}, 1.0f}, BindingCase{"W", {key("W")}, 1.0f},
                    BindingCase{"Down", {key("Down")}, 0.0f, 1.0f}, BindingCase{"S", {key("S")}, 0.0f, 1.0f},
                    BindingCase{"Space", {key("Space")}, 0.0f, 1.0f},
                    BindingCase{"Right", {key("Right")}, 0.0f, 0.0f, 1.0f},
                    BindingCase{"D", {key("D")}, 0.0f, 0.0f, 1.0f},
                    BindingCase{"Left", {key("Left")}, 0.0f, 0.0f, -1.0f},
                    BindingCase{"A", {key("A")}, 0.0f, 0.0f, -1.0f},
                    BindingCase{"LeftAndRightCancel", {key("Left"), key("D")}},
                    BindingCase{
                        "KeyAndTriggerEachHoldTheirOwn", {key("W"), padAxis("TriggerRight", 0.5f)}, 1.5f},
                    BindingCase{"TriggerRight", {padAxis("TriggerRight", 0.6f)}, 0.6f},
                    BindingCase{"TriggerLeft", {padAxis("TriggerLeft", 0.4f)}, 0.0f, 0.4f},
                    BindingCase{"StickPastItsDeadZone", {padAxis("LeftX", 0.575f)}, 0.0f, 0.0f, 0.5f},
                    BindingCase{"StickLeft", {padAxis("LeftX", -0.575f)}, 0.0f, 0.0f, -0.5f},
                    BindingCase{"StickAtRest", {padAxis("LeftX", 0.1f)}},
                    BindingCase{"StickAndLeftKey", {padAxis("LeftX", 1.0f), key("Left")}},
                    BindingCase{"OtherSticksDriveNothing", {padAxis("RightX", 1.0f), padAxis("LeftY", 1.0f)}},
                    BindingCase{"PadAIsReturn", {pad("A")}, 0.0f, 0.0f, 0.0f, 1},
                    BindingCase{"PadStartIsEscape", {pad("Start")}, 0.0f, 0.0f, 0.0f, 0, 1},
                    BindingCase{"PadBIsEscape", {pad("B")}, 0.0f, 0.0f, 0.0f, 0, 1},
                    BindingCase{"PadBackIsEscape", {pad("Back")}, 0.0f, 0.0f, 0.0f, 0, 1},
                    BindingCase{"PadXPressesNothingBound", {pad("X")}}),
    [](const testing::TestParamInfo<BindingCase>& row) { return std::string(row.param.name); });

TEST_F(DesktopInputTest, ControllerYPressesTheRecoverKey) {
  int recovers = 0;
  f.engine.build([&] {
    // Placed at (500, 300), clear of the dialog, and bound to R, a key that none of the fixture's
    // buttons use.
    Button& recover = f.button("Recover", f.canvas, {500, 300}, recovers);
    recover.gameObject().addComponent<KeyShortcut>("R");
  });
  send(pad("Y"));
  frame();
  EXPECT_EQ(recovers, 1);
  // The keyboard's R counts as a press of its own although the controller's Y was never released.
  send(key("R"));
  frame();
  EXPECT_EQ(recovers, 2);
}

TEST_F(DesktopInputTest, ARebindingIsDataAndABindingToNoDrivingAxisIsRefused) {
  InputBindings bindings;
  // A row holds the control, its scale, its keys, its controller buttons and its controller axes,
  // each of these with a dead zone. These rows replace the default ones instead of adding to them.
  bindings.driving = {{std::string(Input::kThrottle), 1.0f, {"K"}, {"A"}, {}},
                      {std::string(Input::kSteer), -1.0f, {}, {}, {{"RightX", 0.5f}}}};
  bindings.padKeys = {{"Escape", {"Y"}}};
  // A second input on the same engine. The fixture's own gets no events or frames here, so it does
  // not write to the axes in between.
  DesktopInput rebound(f.engine, bindings);
  const auto sendRebound = [&](const WindowEvent& e) {
    rebound.handle(e, CanvasLayout::of(f.engine, {1280, 720}), ads);
  };
  Input& in = f.engine.input();
  sendRebound(key("Up"));
  sendRebound(pad("A"));
  sendRebound(padAxis("RightX", 0.75f));
  rebound.beginFrame();
  f.engine.step(1.0 / 60);
  // A controller button is on or off like a key, so it drives the key twin and not the throttle's
  // own axis.
  EXPECT_FLOAT_EQ(in.axis(Input::kThrottleKeys), 1.0f) << "pad A held is the throttle now";
  // Past a dead zone of 0.5, a reading of 0.75 becomes (0.75 - 0.5) / (1 - 0.5) = 0.5, and the
  // scale of -1 turns it to -0.5.
  EXPECT_FLOAT_EQ(in.axis(Input::kSteer), -0.5f) << "the right stick steers, the other way round";
  EXPECT_EQ(f.okClicks, 0) << "pad A is no longer Return";
  sendRebound(named(T::PadButtonUp, "A"));
  sendRebound(pad("Y"));
  rebound.beginFrame();
  f.engine.step(1.0 / 60);
  // Up was pressed and never released, so a throttle of 0 after letting go of A shows that it has
  // no effect.
  EXPECT_FLOAT_EQ(in.axis(Input::kThrottleKeys), 0.0f) << "Up is not bound any more";
  EXPECT_EQ(f.backClicks, 1);
  sendRebound(key("K"));
  // No step is needed before the check, as beginFrame itself writes the axes.
  rebound.beginFrame();
  EXPECT_FLOAT_EQ(in.axis(Input::kThrottleKeys), 1.0f);

  // The bindings are checked on construction, so a wrong name fails at once instead of leaving a
  // control that does nothing.
  bindings.driving.push_back({"Clutch", 1.0f, {"C"}, {}, {}});
  EXPECT_THROW(DesktopInput(f.engine, bindings), std::invalid_argument);
  // Bindings name the control; its key twin is not a control of its own.
  bindings.driving.back().axis = Input::kSteerKeys;
  // The same last row is reused with a name that the input does know as an axis, and it must be
  // refused all the same.
  EXPECT_THROW(DesktopInput(f.engine, bindings), std::invalid_argument);
}

}  // namespace
}  // namespace lh
