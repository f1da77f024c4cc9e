// The road planner: where stretches end, which way they head, and how the centre line is sampled.
#include "scenes/road_plan.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace lh::scene {
namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RoadPlan, CurvesEndWhereTheArcEndsAndHeadTheNewWay) {
  struct Case {
    float degrees;
    glm::vec3 end;
    glm::vec3 heading;
  };
  const float r = 40.0f;
  for (const Case& c : {Case{90, {r, 0, r}, {1, 0, 0}}, Case{-90, {-r, 0, r}, {-1, 0, 0}},
                        Case{180, {2 * r, 0, 0}, {0, 0, -1}}}) {
    SCOPED_TRACE(c.degrees);
    RoadPlan plan({0, 0, 0}, 0.0f);
    plan.curve(r, c.degrees);
    expectNear(plan.points().back().position, c.end, 0.2f);
    // The last point heads along the last chord, half a chord's turn short of the new heading.
    expectNear(plan.points().back().forward, c.heading, 0.1f);
    EXPECT_NEAR(plan.length(), r * std::abs(c.degrees) * 3.14159f / 180.0f, 0.5f) << "chords hug the arc";
  }
}

TEST(RoadPlan, ClimbsRaiseTheRoadAndSlabsSitOnTheCentreLine) {
  RoadPlan plan({0, 0, 0}, 0.0f);
  plan.straight(50).straight(40, 6).straight(40, -6);
  EXPECT_NEAR(plan.at(90).position.y, 40 * std::sin(6 * 3.14159f / 180), 0.01f);
  EXPECT_NEAR(plan.points().back().position.y, 0.0f, 0.01f) << "down as far as it went up";
  ASSERT_EQ(plan.slabs().size(), 7u) << "3 + 2 + 2 slabs of at most 20 m";
  expectNear(plan.slabs()[0].centre, {0, 0, 50.0f / 6}, 1e-4f);
  const glm::vec3 slabForward = plan.slabs()[3].rotation * glm::vec3(0, 0, 1);
  EXPECT_GT(slabForward.y, 0.1f) << "a climbing slab tilts its nose up";
  EXPECT_NEAR(plan.at(1e6f).distance, 130.0f, 1e-3f) << "distances clamp to the end";
  EXPECT_NEAR(plan.at(31).distance, 31.0f, 1.0f) << "points about every 2 m";
}

}  // namespace
}  // namespace lh::scene
