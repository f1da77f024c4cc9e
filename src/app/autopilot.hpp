// Drives the shown truck along the road's centre line, through the same driving axes a keyboard or a
// gamepad holds: the tour, end-to-end scenarios and tools use it.
#pragma once

namespace lh {

class Engine;

class Autopilot {
 public:
  /// Follows "Road/Path" (its children, in order) with the shown one of "Trucks/*" at `kmh`.
  Autopilot(Engine& engine, float kmh) : engine_(engine), kmh_(kmh) {}

  /// Sets throttle, brake and steer for the next frame: steers at a point about a second ahead,
  /// slows for bends, and stops at the end of the road. Does nothing while there is no road or no
  /// shown truck.
  void drive();

 private:
  Engine& engine_;
  float kmh_;
};

}  // namespace lh
