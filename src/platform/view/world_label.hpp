// Writing in the world: a sign's text at its object's place, which a front end draws over the view.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"

namespace lh {

class Engine;

/// Drawn centred on its object's world position, as large as `height` metres look from the camera,
/// but never so small that it cannot be read nor larger than a heading; on a plate of its own colour.
/// Nothing here knows how.
class WorldLabel : public Behaviour {
 public:
  std::string text;
  /// Height of the letters in the world, metres.
  float height = 1.0f;
  /// Display colours 0..1: the letters and the plate behind them.
  glm::vec4 ink{0.1f, 0.1f, 0.1f, 1.0f};
  glm::vec4 plate{1.0f, 1.0f, 1.0f, 0.9f};
  /// Beyond this many metres from the camera it is not drawn.
  float range = 250.0f;

  void onEnable() override;
  void onDisable() override;
};

/// The enabled labels of active objects, in the order they were enabled.
class WorldLabelRegistry {
 public:
  /// The engine's registry, created on first use.
  static WorldLabelRegistry& of(Engine& engine);

  void add(WorldLabel& label);
  void remove(WorldLabel& label);
  const std::vector<WorldLabel*>& labels() const { return labels_; }

 private:
  std::vector<WorldLabel*> labels_;
};

}  // namespace lh
