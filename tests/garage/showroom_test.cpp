// Showroom motion: the orbit camera, the waypoint loop and the look-at.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "garage/move_car_script.hpp"
#include "garage/rg_rotate_around.hpp"
#include "garage/simple_look_at.hpp"
#include "support/script_fixture.hpp"

namespace lh {
namespace {

// The tests share a scene that start() builds, feed it mouse, touch or pointer input, and read the
// angles, the camera's position or the drag flag after stepping. Pointer events are only queued,
// so nothing may be expected of them before the next engine.step().
class Orbit : public test::ScriptFixture {
 protected:
  // One frame has already run when this returns, so the script has placed the camera. With
  // withTarget false the target pointer stays null and must not be dereferenced.
  void start(bool withTarget = true) {
    engine.build([&] {
      GameObject& camera = object("Camera");
      camera.transform().setPosition({5.0f, 5.0f, 5.0f});
      camera.transform().setRotation(Transform::euler(30.0f, 90.0f));
      orbit = &camera.addComponent<RG_RotateAround>();
      if (withTarget) {
        target = &object("Target");
        target->transform().setPosition({1.0f, 2.0f, 3.0f});
        orbit->target = *target;
      }
    });
    engine.input().setMousePosition({100.0f, 100.0f});
    engine.step(1.0 / 60);
  }
  void gui(GuiEvent::Type type, glm::vec2 at = {}) { engine.input().pushGuiEvent({type, at}); }
  /// Moves the mouse by `pixels` during the next frame.
  void moveMouse(glm::vec2 pixels) {
    engine.input().setMousePosition(glm::vec2(engine.input().mousePosition()) + pixels);
    engine.step(1.0 / 60);
  }
  /// Presses at the mouse, releases `moved` pixels away; the drag has begun in between.
  void dragAndRelease(glm::vec2 moved) {
    // Press and drag get a frame of their own before the mouse moves, so the release is measured
    // from the old position. The events carry no position here; only the mouse position tells a
    // tap from a long move.
    gui(GuiEvent::Type::PointerDown);
    gui(GuiEvent::Type::PointerDrag);
    engine.step(1.0 / 60);
    engine.input().setMousePosition(glm::vec2(engine.input().mousePosition()) + moved);
    gui(GuiEvent::Type::PointerUp);
    engine.step(1.0 / 60);
  }
  Transform& camera() { return orbit->transform(); }

  RG_RotateAround* orbit = nullptr;
  GameObject* target = nullptr;
};

TEST_F(Orbit, StartsFromTheCamerasAnglesAtItsDistanceAndIdlesStill) {
  start();
  EXPECT_NEAR(orbit->x, 90.0f, 1e-3f);
  EXPECT_NEAR(orbit->y, 30.0f, 1e-3f);
  // start() put the camera (4, 3, 2) away from the target, about 5.39 units, so a distance of 10
  // shows that the script moved it.
  const glm::vec3 toTarget = target->transform().position() - camera().position();
  EXPECT_NEAR(glm::length(toTarget), 10.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(toTarget), camera().forward()), 1.0f, 1e-5f);

  const glm::vec3 before = camera().position();
  for (int i = 0; i < 30; ++i) engine.step(1.0 / 60);
  EXPECT_NEAR(glm::length(camera().position() - before), 0.0f, 1e-5f) << "rotationSpeed 0 stands still";
}

TEST_F(Orbit, DraggingUpLowersThePitchWhichStaysWithinItsLimits) {
  start();
  // A drag event without a press is enough to start the drag. The mouse rests during its frame, so
  // the angles are still 90 and 30 when the first move comes.
  gui(GuiEvent::Type::PointerDrag);
  engine.step(1.0 / 60);
  moveMouse({10.0f, 10.0f});  // axes 1 and 1: yaw + 5, pitch - 2.4
  EXPECT_NEAR(orbit->x, 95.0f, 1e-3f);
  EXPECT_NEAR(orbit->y, 27.6f, 1e-3f);
  // At 2.4 degrees per 10 pixels each move is worth 24 degrees: 27.6, 3.6, then the stop at -20.
  // The way back to 80 needs five moves, so both loops run well past the limit.
  for (int i = 0; i < 10; ++i) moveMouse({0.0f, 100.0f});
  EXPECT_FLOAT_EQ(orbit->y, -20.0f);
  for (int i = 0; i < 20; ++i) moveMouse({0.0f, -100.0f});
  EXPECT_FLOAT_EQ(orbit->y, 80.0f);
  EXPECT_NEAR(glm::length(target->transform().position() - camera().position()), 10.0f, 1e-4f);
}

TEST_F(Orbit, ATapEndsTheDragAtOnceALongMoveAtTheFirstCountThatPassesOneHundredth) {
  start();
  // The last two taps move 10 pixels along one axis and still end at once: a move is long only
  // when both axes pass a threshold, which lies somewhere between 4.9 and 10.
  for (glm::vec2 tap : {glm::vec2(4.0f, 4.0f), glm::vec2(10.0f, 4.9f), glm::vec2(4.9f, 10.0f)}) {
    dragAndRelease(tap);
    EXPECT_FALSE(RG_RotateAround::isDrag(engine)) << tap.x << "," << tap.y;
  }
  // Timer calls come 0.02 s apart; with 1/60 s frames the first one already counts past 0.01.
  dragAndRelease({10.0f, 10.0f});
  EXPECT_TRUE(RG_RotateAround::isDrag(engine));
  // This frame ends 0.0167 s after the release, too early for a call. The next ends at 0.033 s,
  // and its call counts 0.0167.
  engine.step(1.0 / 60);
  EXPECT_TRUE(RG_RotateAround::isDrag(engine)) << "the first call is 0.02 s after the release";
  engine.step(1.0 / 60);
  EXPECT_FALSE(RG_RotateAround::isDrag(engine));

  // With 4 ms frames each call adds 0.004 s: the third one ends the drag.
  dragAndRelease({-10.0f, 10.0f});
  // Calls fall due 0.02, 0.04 and 0.06 s after this time and count 0.004, 0.008 and 0.012. The
  // loops stop near 0.052 and 0.072 s, one on each side of the third call.
  const double released = engine.time().time();
  while (engine.time().time() < released + 0.05) engine.step(0.004);
  EXPECT_TRUE(RG_RotateAround::isDrag(engine));
  while (engine.time().time() < released + 0.07) engine.step(0.004);
  EXPECT_FALSE(RG_RotateAround::isDrag(engine));
}

TEST_F(Orbit, TouchesDragOnAPhoneAndASecondFingerStopsTheOrbit) {
  start();
  engine.input().setMobile(true);
  // The second pair of a touch is its movement. It is zero here, so the drag begins without
  // turning and the angles saved below are a clean base.
  engine.input().setTouches({Touch{{50.0f, 50.0f}, {0.0f, 0.0f}}});
  gui(GuiEvent::Type::PointerDrag);
  engine.step(1.0 / 60);
  const float x = orbit->x;
  const float y = orbit->y;
  engine.input().setTouches({Touch{{55.0f, 60.0f}, {5.0f, 10.0f}}});
  engine.step(1.0 / 60);
  // The yaw gains 10 degrees and the pitch loses 9.6, from 30 to 20.4, which is inside the limits,
  // so no clamping hides the scale.
  EXPECT_NEAR(orbit->x, x + 5.0f * 250.0f * 0.008f, 1e-3f);
  EXPECT_NEAR(orbit->y, y - 10.0f * 120.0f * 0.008f, 1e-3f);

  // The first finger is still moving, so it is the second touch that ends the drag.
  engine.input().setTouches({Touch{{55.0f, 60.0f}, {5.0f, 0.0f}}, Touch{{300.0f, 60.0f}, {}}});
  engine.step(1.0 / 60);
  EXPECT_FALSE(RG_RotateAround::isDrag(engine));
}

TEST_F(Orbit, WithoutATargetTheCameraStaysWhereItIs) {
  start(false);
  gui(GuiEvent::Type::PointerDrag);
  engine.step(1.0 / 60);
  moveMouse({30.0f, 30.0f});
  EXPECT_EQ(camera().position(), glm::vec3(5.0f, 5.0f, 5.0f));
}

using Scenery = test::ScriptFixture;

TEST_F(Scenery, WaypointsComeInTheOrder1Then2Then0AndAnArrivingFrameOnlySwitchesTheTarget) {
  MoveCarScript* car = nullptr;
  engine.build([&] {
    car = &object("Car").addComponent<MoveCarScript>();
    car->speed = 10.0f;
    car->path = {object("W0"), object("W1"), object("W2")};
    // The car starts at the origin, so the first leg to W1 runs straight along x and the first
    // step can be checked on that axis alone.
    car->path[0]->transform().setPosition({0.0f, 0.0f, 4.0f});
    car->path[1]->transform().setPosition({4.0f, 0.0f, 0.0f});
    car->path[2]->transform().setPosition({4.0f, 0.0f, 4.0f});
  });
  engine.step(0.25);
  EXPECT_NEAR(car->transform().position().x, 0.5f, 1e-5f) << "speed 10 covers 2 units per second";
  EXPECT_NEAR(glm::dot(car->transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-5f);

  std::vector<int> visited{car->currentPath};
  // Legs are 4 units, or about 5.66 from W0 to W1, at 0.5 a frame. Six entries take roughly 40
  // frames; the bound of 80 only keeps a stuck car from looping forever.
  for (int frame = 0; frame < 80 && visited.size() < 6; ++frame) {
    const glm::vec3 before = car->transform().position();
    engine.step(0.25);
    if (car->currentPath == visited.back()) continue;
    visited.push_back(car->currentPath);
    EXPECT_EQ(car->transform().position(), before) << "frame switching to " << car->currentPath;
  }
  // 3 is the step past the end; the next frame wraps it to 0, again without moving.
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 0, 1, 2}));
}

TEST_F(Scenery, NoWaypointsMeansNoMove) {
  MoveCarScript* car = nullptr;
  engine.build([&] {
    car = &object("Car").addComponent<MoveCarScript>();
    // The speed is set so that the empty path alone can be what keeps the car at the origin.
    car->speed = 10.0f;
  });
  for (int i = 0; i < 5; ++i) engine.step(0.25);
  EXPECT_EQ(car->transform().position(), glm::vec3(0.0f));
}

TEST_F(Scenery, LookAtFacesItsTargetAfterEachFrameAndWithoutOneStaysPut) {
  SimpleLookAt* looker = nullptr;
  GameObject* target = nullptr;
  engine.build([&] {
    looker = &object("Sign").addComponent<SimpleLookAt>();
    target = &object("Truck");
    target->transform().setPosition({0.0f, 0.0f, -5.0f});
    looker->lookAtTarget = *target;
  });
  engine.step(0.016);
  EXPECT_NEAR(glm::dot(looker->transform().forward(), glm::vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-5f);
  target->transform().setPosition({3.0f, 0.0f, 0.0f});
  engine.step(0.016);
  EXPECT_NEAR(glm::dot(looker->transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-5f);

  // The looker still refers to the destroyed object. Both frames must pass without turning it, so
  // it keeps facing where the target last stood.
  engine.destroy(*target);
  engine.step(0.016);
  engine.step(0.016);
  EXPECT_NEAR(glm::dot(looker->transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace lh
