// Visible shapes gathered into instanced draws. Each draw call costs a software renderer, and a browser
// on top of one, more than the few triangles of a shape: a drive shows over 300 shapes, drawn as a
// couple of dozen draws. Shapes stay nearest first where it counts, so that the depth test still
// spares the pixels behind them: within a band of distance, one draw per mesh, nearest band first.
#pragma once

#include <cstddef>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/shape.hpp"

namespace lh {

/// One shape as its draw's per-instance vertex attributes: unit mesh to world, the normals' matrix,
/// and the colour in linear light. Tightly packed floats, in this order.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};
  glm::vec3 color{1.0f};
};

/// Which mesh and program a shape is drawn with: its kind, the coarse mesh far away, and the ground's
/// patches (drawn after everything that stands on it).
struct BatchKey {
  Shape::Kind kind = Shape::Kind::Box;
  bool coarse = false;
  bool patches = false;
  bool operator==(const BatchKey&) const = default;
};

/// A run of instances drawn in one call.
struct DrawBatch {
  BatchKey key;
  std::size_t first = 0;
  std::size_t count = 0;
};

class DrawBatches {
 public:
  /// Bands of distance from the eye (world units, to the nearest point of a shape): shapes in a nearer
  /// band are drawn before those in a farther one.
  static constexpr float kBandEnds[] = {12.0f, 35.0f, 90.0f};

  void clear();
  /// Adds a shape, `distance` from the eye. Shapes are added nearest first.
  void add(const BatchKey& key, float distance, const MeshInstance& instance);
  /// Gathers what was added into draws: the bands nearest first, the ground's patches last; within a
  /// draw the shapes keep the order they came in. `banded` false puts every shape in one band (the
  /// shadow map, where order hardly matters).
  void gather(bool banded = true);

  const std::vector<MeshInstance>& instances() const { return instances_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }

 private:
  struct Added {
    BatchKey key;
    int band;
    std::size_t index;
  };
  std::vector<Added> added_;
  std::vector<MeshInstance> pending_;
  std::vector<MeshInstance> instances_;
  std::vector<DrawBatch> batches_;
};

}  // namespace lh
