// Counted and scripted frames are not real time: every frame runs all of its 1/fps seconds, so the
// same script drives the truck as far at any frame rate.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <sstream>

#include "app/game.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "app/scenario/scenario_script.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

// Go from the garage, let the truck settle in the drive, then full throttle for five seconds.
constexpr const char* kFullThrottle = R"(press Canvas/MenuDialog/PlayButton
press Canvas/GarageDialog/GoButton
wait 12
expect scene Game
hold throttle 1
wait 5
)";

glm::vec3 drivenTo(double fps) {
  const test::TempDir dir;
  GameOptions options;
  options.dataDir = dir / "data";
  options.logToStderr = false;
  Game game(options);
  game.start();
  std::ostringstream out;
  ScenarioOptions scenario;
  scenario.fps = fps;
  ScenarioRunner runner(game, scenario, out);
  EXPECT_EQ(runner.run(parseScenario(kFullThrottle)), 0) << out.str();
  const GameObject* truck = game.engine().find("Trucks/Truck0");
  return truck ? truck->transform().position() : glm::vec3(NAN);
}

TEST(FrameRateTest, ASecondOfScriptTimeIsASecondOfDrivingAtEveryRate) {
  const glm::vec3 start(0.0f, 0.0f, 7.78f);
  const glm::vec3 reference = drivenTo(60);
  ASSERT_GT(glm::distance(reference, start), 30.0f) << "five seconds of full throttle";
  for (const double fps : {1.0, 2.0, 5.0, 11.0, 1000.0}) {
    SCOPED_TRACE(fps);
    EXPECT_NEAR(glm::distance(drivenTo(fps), reference), 0.0f, 0.05f);
  }
}

}  // namespace
}  // namespace lh
