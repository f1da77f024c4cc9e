// Objects that outlive scene switches, and the launch counter written at quit.
#include <gtest/gtest.h>

#include "core/check_start.hpp"
#include "core/keys.hpp"
#include "core/perman.hpp"
#include "core/prefs_count.hpp"
#include "support/script_fixture.hpp"

namespace lh {
namespace {

class AppLifetime : public test::ScriptFixture {
 protected:
  AppLifetime() {
    // Each load of the scene builds a new Perman and a new checkStart, which is what makes copies
    // meet the ones kept from before.
    engine.scenes().registerScene("Menu", 0, [](Engine& e) {
      e.createObject("Perman").addComponent<Perman>();
      e.createObject("checkStart").addComponent<checkStart>();
      e.createObject("Panel");
    });
  }
  template <class T>
  int live() const {
    int n = 0;
    // Only root objects are counted, and one already marked for destruction is left out, so a copy
    // that removes itself does not count even before it is gone.
    for (GameObject* root : engine.rootObjects())
      if (root->getComponent<T>() && !root->destroyPending()) ++n;
    return n;
  }
};

TEST_F(AppLifetime, ThreeLoadsKeepOnePermanAndThreeCheckStartsAndClearTheOfferCounterEachTime) {
  Ref<GameObject> firstPerman;
  for (int load = 1; load <= 3; ++load) {
    // Put back before each load and saved, so that the key is on disk as well. Without the save,
    // the check on disk could pass with nothing deleted.
    prefs().setInt(keys::counterAd, 4);
    prefs().save();
    if (load == 1) {
      // The first load comes from starting the engine. Later ones are requests that take effect in
      // the next step.
      engine.start();
      firstPerman = engine.find("Perman");
    } else {
      engine.scenes().loadScene("Menu");
      engine.step(0.016);
    }
    // The copy removes itself in the frame that built it.
    EXPECT_EQ(live<Perman>(), 1) << "load " << load;
    // These have no such limit: one is added with each load, giving 1, 2 and 3.
    EXPECT_EQ(live<checkStart>(), load) << "load " << load;
    EXPECT_FALSE(prefs().hasKey(keys::counterAd)) << "load " << load;
    EXPECT_EQ(savedOnDisk().count(std::string(keys::counterAd)), 0u)
        << "the deletion is saved, load " << load;
  }
  // A count of one would also hold if each new Perman replaced the old one. The reference taken at
  // the first load rules that out.
  EXPECT_TRUE(firstPerman.valid()) << "the first Perman is the one that stays";
}

TEST_F(AppLifetime, PrefsCountWritesLoginPlusOneAtQuitAndSaves) {
  prefs().setInt(keys::loginscore, 41);
  PrefsCount* counter = nullptr;
  engine.build([&] { counter = &object("Counter").addComponent<PrefsCount>(); });
  engine.step(0.016);
  EXPECT_EQ(counter->highscore, 41);

  engine.appQuit();
  // The stored 41 does not enter the sum: the result is 0 + 1, where a running total would give
  // 42.
  EXPECT_EQ(prefs().getInt(keys::loginscore), 1) << "login + 1, not a running total";
  EXPECT_EQ(savedOnDisk().at(std::string(keys::loginscore)), 1);
  engine.step(0.016);
  // The field follows the stored value in the next frame, so the step before this is needed.
  EXPECT_EQ(counter->highscore, 1);

  counter->gameObject().setActive(false);
  EXPECT_TRUE(logged("OnDisable"));
}

}  // namespace
}  // namespace lh
