// A physics test scene with a driving canvas (Gas, brake, left, right buttons) and trucks on it.
#pragma once

#include <string>

#include "platform/input/input.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/drive_controls.hpp"
#include "platform/vehicle/truck_vehicle.hpp"
#include "support/physics_scene.hpp"

namespace lh::test {

class DriveScene : public PhysicsScene {
 protected:
  DriveScene() {
    engine.build([&] {
      canvas = &engine.createObject("drivoCanvas");
      controls = &canvas->addComponent<DriveControls>();
      controls->gasButton = gas = &engine.createObject("Gas", canvas).addComponent<Button>();
      controls->brakeButton = brake = &engine.createObject("brake", canvas).addComponent<Button>();
      controls->leftButton = left = &engine.createObject("left", canvas).addComponent<Button>();
      controls->rightButton = right = &engine.createObject("right", canvas).addComponent<Button>();
    });
  }

  /// A truck driven by the canvas, at `at` facing `yawDegrees` (0 is +z).
  TruckVehicle& truck(VehicleTuning tuning = {}, glm::vec3 at = glm::vec3(0.0f), float yawDegrees = 0.0f,
                      std::string name = "Truck") {
    TruckVehicle* t = nullptr;
    engine.build([&] {
      GameObject& o = engine.createObject(std::move(name));
      o.setTag("Player");
      o.transform().setPosition(at);
      o.transform().setRotation(Transform::euler(0, yawDegrees));
      t = &o.addComponent<TruckVehicle>(std::move(tuning));
      t->controls = *controls;
    });
    return *t;
  }

  void hold(std::string_view axis, float value) { engine.input().setAxis(axis, value); }

  /// Seconds of full throttle from standing until `truck` reaches `kmh`; -1 when it does not in a minute.
  double secondsTo(TruckVehicle& truck, float kmh) {
    hold(Input::kThrottle, 1.0f);
    for (int step = 1; step <= 3600; ++step) {
      frames(1);
      if (truck.speedKmh() >= kmh) {
        hold(Input::kThrottle, 0.0f);
        return step / 60.0;
      }
    }
    hold(Input::kThrottle, 0.0f);
    return -1.0;
  }

  GameObject* canvas = nullptr;
  DriveControls* controls = nullptr;
  Button* gas = nullptr;
  Button* brake = nullptr;
  Button* left = nullptr;
  Button* right = nullptr;
};

}  // namespace lh::test
