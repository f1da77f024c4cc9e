// Where a point lies along a road's centre line: between its points, beside it, and off its ends.
#include "drive/road_path.hpp"

#include <gtest/gtest.h>

namespace lh {
namespace {

// 100 m north, then 50 m east: an L.
RoadPath ell() {
  std::vector<glm::vec3> points;
  for (int z = 0; z <= 100; z += 10) points.emplace_back(0.0f, 0.0f, static_cast<float>(z));
  // Starts at 10, since the first loop already put the corner (0, 0, 100) in. The corner thus lies
  // 100 m along, and the last point 150 m.
  for (int x = 10; x <= 50; x += 10) points.emplace_back(static_cast<float>(x), 0.0f, 100.0f);
  return RoadPath(points);
}

TEST(RoadPath, APointLiesAsFarAlongAsTheNearestPointOfTheCentreLine) {
  const RoadPath road = ell();
  ASSERT_FLOAT_EQ(road.length(), 150.0f);
  // The expected distance runs along both legs. For {30, 0, 97} the north leg is 30 m away and the
  // east leg 3 m, so the nearest point is (30, 0, 100), at 100 + 30 = 130. The offset counts
  // height too: 2 m above the line gives 2.
  const struct {
    const char* name;
    glm::vec3 at;
    float distance;
    float offset;
  } cases[] = {
      {"on a point", {0, 0, 40}, 40, 0},
      {"between two points", {0, 0, 43.5f}, 43.5f, 0},
      {"beside the road", {4, 0, 43.5f}, 43.5f, 4},
      {"above it, on a truck's chassis", {0, 2, 20}, 20, 2},
      {"round the corner", {30, 0, 97}, 130, 3},
      {"behind the start", {0, 0, -8}, 0, 8},
      {"past the end", {58, 0, 100}, 150, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RoadPath::Place p = road.nearest(c.at);
    EXPECT_NEAR(p.distance, c.distance, 1e-3f);
    EXPECT_NEAR(p.offset, c.offset, 1e-3f);
  }
}

TEST(RoadPath, PointsAlongTheRoadAreClampedToItsEnds) {
  const RoadPath road = ell();
  EXPECT_EQ(road.pointAt(-5), glm::vec3(0, 0, 0));
  EXPECT_EQ(road.pointAt(25), glm::vec3(0, 0, 25));
  // 125 m is the whole north leg and 25 m of the east one.
  EXPECT_EQ(road.pointAt(125), glm::vec3(25, 0, 100));
  EXPECT_EQ(road.pointAt(1e6f), glm::vec3(50, 0, 100));
  EXPECT_EQ(RoadPath().nearest({1, 2, 3}).distance, 0.0f) << "an empty road places everything at 0";
}

}  // namespace
}  // namespace lh
