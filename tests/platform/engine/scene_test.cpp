// Scene switching: what survives, single-instance objects, background loads and refused requests.
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "support/recorder.hpp"

namespace lh {
namespace {

// Switches between two small registered scenes and checks which root objects are left, how often
// Menu was built and what was logged. A request made by loadScene() takes effect only in the next
// step(), so the tests step once before looking. Keeper marks itself persistent in awake(), and a
// later copy destroys itself when it finds Instance set.
struct Keeper : Behaviour {
  // Static, so it outlasts the engine of each test. A Ref whose object is gone must read as false,
  // or the Keeper of the next test in the same process would destroy itself.
  static inline Ref<Keeper> Instance;
  void awake() override {
    if (Instance) {
      engine().destroy(gameObject());
      return;
    }
    Instance = *this;
    engine().dontDestroyOnLoad(gameObject());
  }
};

struct Scenes : ::testing::Test {
  Engine engine;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  int menuBuilds = 0;

  Scenes() {
    engine.log().addSink(capture);
    engine.scenes().registerScene("Menu", 0, [this](Engine& e) {
      ++menuBuilds;
      e.createObject("Keeper").addComponent<Keeper>();
      e.createObject("Panel");
      e.createObject("Panel2");
    });
    engine.scenes().registerScene("Game", 1, [](Engine& e) { e.createObject("Road"); });
  }
  std::vector<std::string> roots() const {
    std::vector<std::string> names;
    for (auto* o : const_cast<Engine&>(engine).rootObjects()) names.push_back(o->name());
    return names;
  }
};

TEST_F(Scenes, SwitchDestroysExactlyTheNonPersistentObjectsAndKeepsOneSingleInstance) {
  engine.start();
  Ref<Keeper> first = Keeper::Instance;
  ASSERT_TRUE(first.valid());
  engine.scenes().loadScene("Game");
  EXPECT_EQ(roots().size(), 3u) << "a switch waits for the end of the frame";
  engine.step(0.016);
  EXPECT_EQ(roots(), (std::vector<std::string>{"Keeper", "Road"}));
  EXPECT_EQ(engine.scenes().activeScene().name, "Game");
  // Each of these two loads builds Menu again, with a second Keeper that removes itself; with
  // start() that makes three builds.
  for (int load = 0; load < 2; ++load) {
    engine.scenes().loadScene(0);
    engine.step(0.016);
  }
  EXPECT_EQ(menuBuilds, 3);
  EXPECT_EQ(roots(), (std::vector<std::string>{"Keeper", "Panel", "Panel2"}));
  EXPECT_TRUE(Keeper::Instance == first);
}

TEST_F(Scenes, NewestRequestWinsAndUnknownScenesAreRefused) {
  engine.start();
  engine.scenes().loadScene("Game");
  engine.scenes().loadScene("Menu");
  // A refused request leaves the pending one for Menu in place, so the step builds Menu a second
  // time.
  engine.scenes().loadScene("Nowhere");
  engine.step(0.016);
  EXPECT_EQ(engine.scenes().activeScene().name, "Menu");
  EXPECT_EQ(menuBuilds, 2);
  EXPECT_TRUE(capture->contains("scene switch refused: no scene named \"Nowhere\" is registered"));
  engine.scenes().loadScene(7);
  engine.step(0.016);
  EXPECT_EQ(engine.scenes().activeScene().buildIndex, 0);
}

TEST_F(Scenes, BackgroundLoadReportsProgressThenSwitches) {
  engine.start();
  auto load = engine.scenes().loadSceneAsync("Game");
  std::vector<float> seen;
  // The cap of 10 frames keeps a load that never finishes from hanging the test.
  for (int frame = 0; frame < 10 && !load->isDone(); ++frame) {
    seen.push_back(load->progress());
    EXPECT_EQ(engine.scenes().activeScene().name, "Menu");
    engine.step(0.016);
  }
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(engine.scenes().activeScene().name, "Game");
  ASSERT_GE(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen.front(), 0.0f);
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // An unknown scene gives back an operation that is already done, not null.
  EXPECT_TRUE(engine.scenes().loadSceneAsync("Nowhere")->isDone());
}

TEST_F(Scenes, ReloadBuildsTheRunningSceneAgain) {
  engine.start(1);
  engine.scenes().reloadActiveScene();
  engine.step(0.016);
  EXPECT_EQ(engine.scenes().activeScene().name, "Game");
  // One Road, not two: the old one goes even though the scene is replaced by itself.
  EXPECT_EQ(roots(), (std::vector<std::string>{"Road"}));
}

TEST_F(Scenes, FindWalksPathsOfActiveAndInactiveObjects) {
  engine.build([&] {
    auto& canvas = engine.createObject("Canvas");
    auto& dialog = engine.createObject("MenuDialog", &canvas);
    dialog.setActive(false);
    engine.createObject("PlayButton", &dialog);
  });
  GameObject* button = engine.find("Canvas/MenuDialog/PlayButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->path(), "Canvas/MenuDialog/PlayButton");
  // Its own flag was never cleared; the inactive dialog above it is what counts.
  EXPECT_FALSE(button->activeInHierarchy());
  EXPECT_EQ(engine.find("Canvas/Nope"), nullptr);
}

}  // namespace
}  // namespace lh
