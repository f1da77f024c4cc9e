// A test engine with a real physics world: ground, boxes, trigger zones and a trigger-callback probe.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/shape_colliders.hpp"

namespace lh::test {

/// Counts the trigger callbacks its object receives and the tags of the other side.
class TriggerProbe : public Behaviour {
 public:
  int enters = 0;
  int stays = 0;
  int exits = 0;
  std::vector<std::string> tags;  // the other side's tag, one per callback of any kind
  bool throwOnStay = false;
  bool hideOtherOnEnter = false;

  void onTriggerEnter(Collider& other) override {
    ++enters;
    tags.push_back(other.gameObject().tag());
    if (hideOtherOnEnter) other.gameObject().setActive(false);
  }
  void onTriggerStay(Collider& other) override {
    if (throwOnStay) throw std::runtime_error("probe fails on purpose");
    ++stays;
    tags.push_back(other.gameObject().tag());
  }
  void onTriggerExit(Collider& other) override {
    ++exits;
    tags.push_back(other.gameObject().tag());
  }
};

enum class Ground { Plane, Mesh, Boxes };

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() { engine.log().addSink(capture); }

  /// Flat ground at y = 0, 200 m across.
  GameObject& ground(Ground kind = Ground::Plane) {
    GameObject* g = nullptr;
    engine.build([&] {
      g = &engine.createObject("Ground");
      if (kind == Ground::Plane) {
        g->addComponent<PlaneCollider>();
      } else if (kind == Ground::Mesh) {
        auto& mesh = g->addComponent<MeshCollider>();
        mesh.mesh.vertices = {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}};
        mesh.mesh.indices = {0, 2, 1, 0, 3, 2};
      } else {
        // Tiles no larger than about 15 m half-size keep wheel rays exact.
        for (int x = -3; x <= 3; ++x)
          for (int z = -3; z <= 3; ++z) {
            GameObject& tile = engine.createObject("Tile", g);
            tile.transform().setPosition(
                {static_cast<float>(x) * 28.0f, -0.5f, static_cast<float>(z) * 28.0f});
            tile.addComponent<BoxCollider>().size = {28, 1, 28};
          }
      }
    });
    return *g;
  }

  BoxCollider& box(std::string name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), float mass = 10.0f,
                   std::string tag = "Untagged") {
    BoxCollider* c = nullptr;
    engine.build([&] {
      GameObject& o = engine.createObject(std::move(name));
      o.setTag(std::move(tag));
      o.transform().setPosition(position);
      c = &o.addComponent<BoxCollider>();
      c->size = size;
      c->mass = mass;
    });
    return *c;
  }

  /// A trigger zone tagged `tag`, with a probe on it.
  TriggerProbe& zone(std::string name, std::string tag, glm::vec3 position, glm::vec3 size) {
    TriggerProbe* probe = nullptr;
    engine.build([&] {
      GameObject& o = engine.createObject(std::move(name));
      o.setTag(std::move(tag));
      o.transform().setPosition(position);
      auto& c = o.addComponent<BoxCollider>();
      c.size = size;
      c.isTrigger = true;
      probe = &o.addComponent<TriggerProbe>();
    });
    return *probe;
  }

  TriggerProbe& probeOn(Component& c) {
    TriggerProbe* probe = nullptr;
    engine.build([&] { probe = &c.gameObject().addComponent<TriggerProbe>(); });
    return *probe;
  }

  /// Whole frames of 1/60 s; each runs one fixed step at time scale 1.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0 / 60.0);
  }
  bool logged(std::string_view text) const { return capture->contains(text); }

  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  Engine engine;
  PhysicsWorld& world = PhysicsWorld::install(engine);
};

inline void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace lh::test
