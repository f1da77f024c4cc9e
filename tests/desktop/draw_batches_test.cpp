// Shapes gathered into instanced draws: each shape drawn once, nearer bands first, one draw per mesh in a
// band, the ground last, and the order shapes came in kept within a draw.
#include "desktop/render/draw_batches.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lh {
namespace {

using Kind = Shape::Kind;

struct Added {
  BatchKey key;
  float distance;
};

// What the draws hold: per draw its key's kind letter (B, C, S, P; "c" for coarse, "g" for the ground's
// patches) and the ids of its shapes in the order drawn.
std::vector<std::string> draws(const std::vector<Added>& shapes, bool banded = true) {
  DrawBatches batches;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    MeshInstance instance;
    instance.color.x = static_cast<float>(i);
    batches.add(shapes[i].key, shapes[i].distance, instance);
  }
  batches.gather(banded);
  std::vector<std::string> out;
  std::size_t next = 0;
  for (const DrawBatch& batch : batches.batches()) {
    EXPECT_EQ(batch.first, next) << "draws follow one another through the instances";
    next = batch.first + batch.count;
    std::string text(1, "BCSP"[static_cast<int>(batch.key.kind)]);
    if (batch.key.coarse) text += 'c';
    if (batch.key.patches) text += 'g';
    text += ':';
    for (std::size_t i = batch.first; i < batch.first + batch.count; ++i)
      text += std::to_string(static_cast<int>(batches.instances()[i].color.x));
    out.push_back(text);
  }
  EXPECT_EQ(next, shapes.size()) << "every shape is drawn once";
  return out;
}

const BatchKey box{Kind::Box, false, false};
const BatchKey tree{Kind::Cylinder, false, false};
const BatchKey farTree{Kind::Cylinder, true, false};
const BatchKey ground{Kind::Plane, false, true};

TEST(DrawBatches, ShapesNearTogetherShareADrawPerMeshAndNearerBandsComeFirst) {
  const std::vector<Added> nearestFirst = {{ground, 0.0f}, {box, 2.0f},  {tree, 3.0f},      {box, 5.0f},
                                           {tree, 20.0f},  {box, 30.0f}, {farTree, 200.0f}, {box, 300.0f}};
  EXPECT_EQ(draws(nearestFirst),
            (std::vector<std::string>{"B:13", "C:2", "B:5", "C:4", "B:7", "Cc:6", "Pg:0"}));
}

TEST(DrawBatches, TheShadowMapsDrawsTakeEveryShapeOfAMeshAtOnce) {
  const std::vector<Added> nearestFirst = {
      {box, 2.0f}, {tree, 3.0f}, {box, 50.0f}, {tree, 80.0f}, {box, 300.0f}};
  EXPECT_EQ(draws(nearestFirst, false), (std::vector<std::string>{"B:024", "C:13"}));
}

TEST(DrawBatches, NothingToDrawIsNoDraw) { EXPECT_TRUE(draws({}).empty()); }

}  // namespace
}  // namespace lh
