// The active camera: highest priority among enabled cameras of active objects, the last enabled of equals.
#include "platform/view/camera.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

namespace lh {
namespace {

// Walks one engine through the changes that decide which camera is active, each step building on
// the state the last one left.
TEST(CameraTest, TheActiveCameraIsTheHighestPriorityThenTheLastEnabled) {
  Engine engine;
  EXPECT_EQ(activeCamera(engine), nullptr);
  Camera* menu = nullptr;
  Camera* chase = nullptr;
  Camera* hidden = nullptr;
  engine.build([&] {
    menu = &engine.createObject("MenuCamera").addComponent<Camera>();
    chase = &engine.createObject("ChaseCamera").addComponent<Camera>();
    GameObject& off = engine.createObject("Off");
    off.setActive(false);
    // Added while its object is inactive, so even priority 10 must not win until the object is
    // shown.
    hidden = &off.addComponent<Camera>();
    hidden->priority = 10;
  });
  EXPECT_EQ(activeCamera(engine), chase) << "equal priorities: the last enabled";

  // Hiding and showing moves the menu camera to the end of the enabling order, which breaks the
  // tie with the chase camera.
  menu->gameObject().setActive(false);
  menu->gameObject().setActive(true);
  EXPECT_EQ(activeCamera(engine), menu) << "shown again, it is the last enabled";

  chase->priority = 1;
  EXPECT_EQ(activeCamera(engine), chase);
  chase->setEnabled(false);
  EXPECT_EQ(activeCamera(engine), menu) << "a disabled camera is never drawn through";

  hidden->gameObject().setActive(true);
  EXPECT_EQ(activeCamera(engine), hidden);
  engine.destroy(hidden->gameObject());
  // The step lets the destruction take effect before the registry is asked again.
  engine.step(0.016);
  EXPECT_EQ(activeCamera(engine), menu) << "a destroyed camera leaves the registry";
}

}  // namespace
}  // namespace lh
