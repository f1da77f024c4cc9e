// Where a point lies along a road's centre line: between its points, beside it, off its ends, within
// a stretch of it, and the heading there.
#include "drive/road_line.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace lh {
namespace {

// 100 m north, then 50 m east: an L.
RoadLine ell() {
  std::vector<glm::vec3> points;
  for (int z = 0; z <= 100; z += 10) points.emplace_back(0.0f, 0.0f, static_cast<float>(z));
  for (int x = 10; x <= 50; x += 10) points.emplace_back(static_cast<float>(x), 0.0f, 100.0f);
  return RoadLine(points);
}

// 30 m north on the flat, then 40 m on up a ramp that climbs 30 m: 80 m along the ramp.
RoadLine ramp() { return RoadLine({{0, 0, 0}, {0, 0, 30}, {0, 30, 70}}); }

void expectNear(glm::vec3 got, glm::vec3 want) {
  EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-3f) << got.x << ", " << got.y << ", " << got.z;
}

TEST(RoadLine, APointLiesAsFarAlongAsTheNearestPointOfTheCentreLineSeenFromAbove) {
  ASSERT_FLOAT_EQ(ell().length(), 150.0f);
  ASSERT_FLOAT_EQ(ramp().length(), 80.0f) << "metres along count the climb";
  const struct {
    const char* name;
    RoadLine road;
    glm::vec3 at;
    float from, to;  // the stretch looked in, metres along
    float along;
    float off;
    glm::vec3 forward;
  } cases[] = {
      {"on a point", ell(), {0, 0, 40}, 0, 1e9f, 40, 0, {0, 0, 1}},
      {"between two points", ell(), {0, 0, 43.5f}, 0, 1e9f, 43.5f, 0, {0, 0, 1}},
      {"beside the road", ell(), {4, 0, 43.5f}, 0, 1e9f, 43.5f, 4, {0, 0, 1}},
      {"above it, on a truck's chassis", ell(), {0, 2, 20}, 0, 1e9f, 20, 0, {0, 0, 1}},
      {"fallen off an embankment", ell(), {3, -6, 20}, 0, 1e9f, 20, 3, {0, 0, 1}},
      {"round the corner", ell(), {30, 0, 97}, 0, 1e9f, 130, 3, {1, 0, 0}},
      {"behind the start", ell(), {0, 0, -8}, 0, 1e9f, 0, 8, {0, 0, 1}},
      {"past the end", ell(), {58, 0, 100}, 0, 1e9f, 150, 8, {1, 0, 0}},
      {"up the ramp, on its asphalt", ramp(), {0, 15, 50}, 0, 1e9f, 55, 0, {0, 0.6f, 0.8f}},
      {"up the ramp, a truck's height over it", ramp(), {0, 17, 50}, 0, 1e9f, 55, 0, {0, 0.6f, 0.8f}},
      {"only as far as the stretch goes", ell(), {30, 0, 97}, 0, 60, 60, std::hypot(30.0f, 37.0f), {0, 0, 1}},
      {"only from where the stretch starts", ell(), {0, 0, 10}, 40, 1e9f, 40, 30, {0, 0, 1}},
      {"one point of the road", ell(), {0, 0, 40}, 125, 125, 125, std::hypot(25.0f, 60.0f), {1, 0, 0}},
      {"a stretch past the end", ell(), {0, 0, 0}, 200, 300, 150, std::hypot(50.0f, 100.0f), {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RoadSpot s = c.road.nearest(c.at, c.from, c.to);
    EXPECT_NEAR(s.along, c.along, 1e-3f);
    EXPECT_NEAR(s.off, c.off, 1e-3f);
    expectNear(s.forward, c.forward);
    expectNear(s.position, c.road.pointAt(c.along));
  }
}

TEST(RoadLine, PointsAlongTheRoadAreClampedToItsEnds) {
  const RoadLine road = ell();
  EXPECT_EQ(road.pointAt(-5), glm::vec3(0, 0, 0));
  EXPECT_EQ(road.pointAt(25), glm::vec3(0, 0, 25));
  EXPECT_EQ(road.pointAt(125), glm::vec3(25, 0, 100));
  EXPECT_EQ(road.pointAt(1e6f), glm::vec3(50, 0, 100));
  expectNear(ramp().pointAt(55), {0, 15, 50});
}

TEST(RoadLine, AnEmptyRoadPlacesEverythingAtItsStartAndTooFewPointsAreRefused) {
  EXPECT_EQ(RoadLine().nearest({1, 2, 3}).along, 0.0f);
  EXPECT_EQ(RoadLine().length(), 0.0f);
  EXPECT_THROW(RoadLine({{1, 2, 3}}), std::invalid_argument);
  // A road whose points all stand in one place has nowhere along it but its start.
  const RoadSpot s = RoadLine({{5, 0, 5}, {5, 0, 5}}).nearest({5, 0, 9});
  EXPECT_EQ(s.along, 0.0f);
  EXPECT_EQ(s.position, glm::vec3(5, 0, 5));
  EXPECT_NEAR(s.off, 4.0f, 1e-5f);
}

}  // namespace
}  // namespace lh
