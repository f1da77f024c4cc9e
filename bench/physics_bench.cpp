// One fixed physics step of a truck driving over a meshed ground past trigger zones and barriers.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/truck_tuning.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/vehicle/drive_controls.hpp"
#include "platform/vehicle/truck_vehicle.hpp"

namespace {

// Stays within 0.3 of zero, and is exactly 0 along x = 0 because sin(0) is 0. The mesh and the
// truck's start both use it, so the truck is placed at the height of the ground under it.
float groundHeight(float x, float z) { return 0.3f * std::sin(x / 20.0f) * std::cos(z / 25.0f); }

/// 400 m square in 4 m cells: 20,000 triangles of gently rolling ground.
lh::TriangleMesh rollingGround() {
  lh::TriangleMesh mesh;
  constexpr int kCells = 100;
  constexpr float kCell = 4.0f;
  for (int i = 0; i <= kCells; ++i)
    for (int j = 0; j <= kCells; ++j) {
      // Centres the grid on the origin: i runs from 0 to 100, so x runs from -200 to 200, and z
      // likewise.
      const float x = static_cast<float>(i - kCells / 2) * kCell;
      const float z = static_cast<float>(j - kCells / 2) * kCell;
      mesh.vertices.push_back({x, groundHeight(x, z), z});
    }
  for (std::uint32_t i = 0; i < kCells; ++i)
    for (std::uint32_t j = 0; j < kCells; ++j) {
      // Vertices were pushed with j running fastest, 101 to a row, so a is corner (i, j) and b the
      // corner one cell further along x. For i = 1, j = 2 that is a = 103 and b = 204, giving
      // triangles 103, 104, 204 and 204, 104, 205. Both wind the same way, with their right-hand
      // normals pointing up; changing the push order above breaks these indices.
      const std::uint32_t a = i * (kCells + 1) + j;
      const std::uint32_t b = a + kCells + 1;
      mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
  return mesh;
}

void BM_FixedStepOfADrivingTruck(benchmark::State& state) {
  lh::Engine engine;
  lh::PhysicsWorld& world = lh::PhysicsWorld::install(engine);
  lh::TruckVehicle* truck = nullptr;
  engine.build([&] {
    engine.createObject("Ground").addComponent<lh::MeshCollider>().mesh = rollingGround();
    for (int i = 0; i < 4; ++i) {
      lh::GameObject& zone = engine.createObject("Zone" + std::to_string(i));
      zone.setTag("Fuel");
      // Four zones on the truck's line, at z = -120, -60, 0 and 60.
      zone.transform().setPosition({0, 1, -120.0f + 60.0f * static_cast<float>(i)});
      auto& c = zone.addComponent<lh::BoxCollider>();
      c.size = {8, 3, 10};
      c.isTrigger = true;
    }
    for (int i = 0; i < 6; ++i) {
      lh::GameObject& barrier = engine.createObject("Barrier" + std::to_string(i));
      // Integer division pairs the barriers: 0 and 1 stand at z = -140, 2 and 3 at -90, 4 and 5 at
      // -40, one on each side of the lane at x = -7 and 7.
      barrier.transform().setPosition(
          {i % 2 ? 7.0f : -7.0f, 0.5f, -140.0f + 50.0f * static_cast<float>(i / 2)});
      barrier.addComponent<lh::BoxCollider>().size = {0.5f, 1, 20};
    }
    auto& controls = engine.createObject("drivoCanvas").addComponent<lh::DriveControls>();
    lh::GameObject& t = engine.createObject("Truck");
    t.transform().setPosition({0, groundHeight(0, -150), -150});
    truck = &t.addComponent<lh::TruckVehicle>(lh::truckTuning(lh::truckCatalog()[state.range(0)]));
    truck->controls = controls;
  });
  // Set once and held for the whole run; the loop steps only the physics world, not the engine's
  // frame.
  engine.input().setAxis(lh::Input::kThrottle, 1.0f);
  engine.input().setAxis(lh::Input::kSteer, 0.05f);
  int steps = 0;
  for (auto _ : state) {
    // Back to the start every 8 s, before it leaves the ground; the placement is part of the cost.
    if (++steps % 480 == 0) {
      truck->transform().setPosition({0, groundHeight(0, -150), -150});
      // glm takes w first, so this is the identity rotation.
      truck->transform().setRotation(glm::quat(1, 0, 0, 0));
    }
    world.step(lh::Time::kFixedStep);
  }
  state.SetLabel(std::string(lh::truckCatalog()[state.range(0)].name));
}
BENCHMARK(BM_FixedStepOfADrivingTruck)->Arg(0)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace
