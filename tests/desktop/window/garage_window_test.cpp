// The garage and the loading screen in a window, checked by their pixels at 16:9 and 4:3 (the virtual
// screen is 1280 × 720; 1920 × 1080 lays the canvas out as 1280 × 720 does, 1.5 times larger): the longest
// truck whole in the picture with its name, facts and lock, and the loading screen's title and truck.
#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <utility>

#include "core/trucks.hpp"
#include "platform/engine/engine.hpp"
#include "window_fixture.hpp"

namespace lh {
namespace {

using test::Picture;

bool white(glm::ivec3 c) { return c.r > 220 && c.g > 220 && c.b > 220; }
bool brass(glm::ivec3 c) { return c.r > 200 && c.g > 150 && c.g < 215 && c.b < 90; }
bool orange(glm::ivec3 c) { return c.r > 200 && c.g > 120 && c.g < 175 && c.b < 60; }

// Pixels of the body colour, however the light falls on them: the same direction in colour space.
bool paintOf(glm::vec3 body, glm::ivec3 c) {
  const glm::vec3 v(c);
  return glm::length(v) > 40.0f && glm::dot(glm::normalize(v), glm::normalize(body)) > 0.985f;
}

// The smallest window-pixel rectangle holding every pixel that `match` accepts, and how many there are.
struct Spread {
  glm::ivec2 min{1 << 20};
  glm::ivec2 max{-1};
  int count = 0;
};
template <class Match>
Spread spreadOf(const Picture& p, Match match) {
  Spread s;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (match(p.at(x, y))) {
        s.min = glm::min(s.min, glm::ivec2(x, y));
        s.max = glm::max(s.max, glm::ivec2(x, y));
        ++s.count;
      }
  return s;
}

class GarageWindowTest : public test::WindowFixture,
                         public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  GarageWindowTest() {
    windowOptions_.width = GetParam().first;
    windowOptions_.height = GetParam().second;
  }
};

TEST_P(GarageWindowTest, TheLongestTruckIsWholeInTheFrameWithItsNameFactsAndLock) {
  frames(2);
  press("Canvas/MenuDialog/PlayButton");
  for (int i = 0; i < kTruckCount - 1; ++i) press("Canvas/GarageDialog/RightButton");
  frames(90);  // the camera eases out to the road train
  ASSERT_TRUE(engine().find("Showroom/Trucks/Truck15")->activeInHierarchy());
  const Picture p = shot();
  ASSERT_EQ(p.width, GetParam().first);

  const glm::vec3 paint = truckCatalog()[15].color;
  const Spread truck = spreadOf(p, [&](glm::ivec3 c) { return paintOf(paint, c); });
  ASSERT_GT(truck.count, p.width * p.height / 40) << "the road train in its paint";
  // Whole: its paint keeps clear of the picture's edges and of the plate above and the buttons below.
  const auto [plate, plateEnd] = rectOf("Canvas/GarageDialog/TruckPlate");
  const auto [back, backEnd] = rectOf("Canvas/GarageDialog/BackButton");
  EXPECT_GT(truck.min.x, p.width / 20);
  EXPECT_LT(truck.max.x, p.width - p.width / 20);
  EXPECT_GT(truck.min.y, static_cast<int>(plateEnd.y));
  EXPECT_LT(truck.max.y, static_cast<int>(back.y));
  EXPECT_GT(truck.max.x - truck.min.x, p.width / 5) << "and large enough to read";

  const auto [name, nameEnd] = rectOf("Canvas/GarageDialog/TruckPlate/NameText");
  EXPECT_GT(p.share(name, nameEnd, white), 0.08) << "the name is written";
  const auto [facts, factsEnd] = rectOf("Canvas/GarageDialog/TruckPlate/FactsText");
  EXPECT_GT(p.share(facts, factsEnd, white), 0.05) << "the facts are written";
  const auto [lock, lockEnd] = rectOf("Canvas/GarageDialog/TruckPlate/LockMark/Body");
  EXPECT_GT(p.share(lock, lockEnd, brass), 0.6) << "the lock mark";

  // Back and Test drive keep apart: the gap between them shows the scene, not a button.
  const auto [trial, trialEnd] = rectOf("Canvas/GarageDialog/BuyButton15/Trial");
  ASSERT_GT(trial.x - backEnd.x, 8.0f);
  EXPECT_LT(p.share({backEnd.x + 2, back.y + 10}, {trial.x - 2, backEnd.y - 10}, test::buttonOrange), 0.05);
}

TEST_P(GarageWindowTest, TheLoadingScreenShowsTheGamesNameAndATruckOverItsBar) {
  frames(2);
  press("Canvas/MenuDialog/PlayButton");
  press("Canvas/GarageDialog/GoButton");
  frames(20);
  ASSERT_TRUE(engine().find("Canvas/LoadingPanel")->activeInHierarchy());
  const Picture p = shot();
  const auto [title, titleEnd] = rectOf("Canvas/LoadingPanel/Title");
  EXPECT_GT(p.share(title, titleEnd, orange), 0.04) << "the game's name";
  const auto [trailer, trailerEnd] = rectOf("Canvas/LoadingPanel/TruckSilhouette/Trailer");
  EXPECT_GT(p.share(trailer, trailerEnd, orange), 0.8) << "the truck's trailer";
  const auto [cab, cabEnd] = rectOf("Canvas/LoadingPanel/TruckSilhouette/Cab");
  EXPECT_GT(p.share(cab, cabEnd, orange), 0.5) << "its cab";
  const auto [wheel, wheelEnd] = rectOf("Canvas/LoadingPanel/TruckSilhouette/Wheel0");
  EXPECT_GT(p.share(wheel, wheelEnd, [](glm::ivec3 c) { return c.r > 70 && c.r < 130; }), 0.5) << "a wheel";
  const auto [bar, barEnd] = rectOf("Canvas/LoadingPanel/LoadingBar");
  EXPECT_GT(trailer.y, titleEnd.y) << "the truck under the title";
  EXPECT_LT(trailerEnd.y, bar.y) << "and over the bar";
}

INSTANTIATE_TEST_SUITE_P(Windows, GarageWindowTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{800, 600}), [](const auto& size) {
                           return std::to_string(size.param.first) + "x" + std::to_string(size.param.second);
                         });

}  // namespace
}  // namespace lh
