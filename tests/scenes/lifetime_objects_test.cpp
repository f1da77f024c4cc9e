// The long-lived objects built by every scene: a second scene keeps the first copies and the launch count.
#include "scenes/lifetime_objects.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ads/ad_controller.hpp"
#include "core/keys.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

class LifetimeObjects : public test::GameFixture {
 protected:
  LifetimeObjects() {
    // A drive-like scene of its own: the lifetime objects without a launch check, and one object.
    engine().scenes().registerScene("Drive", 5, [](Engine& e) {
      buildLifetimeObjects(e, LaunchCheck::Skip);
      e.createObject("Road");
    });
  }
  int live(const std::string& rootName) {
    int n = 0;
    for (GameObject* root : engine().rootObjects()) n += root->name() == rootName && !root->destroyPending();
    return n;
  }
  void load(const char* scene) {
    engine().scenes().loadScene(scene);
    frames(1);
  }
};

TEST_F(LifetimeObjects, EveryLoadKeepsTheFirstControllerAndPermanAndOnlyTheMenuCountsALaunch) {
  game().start();
  frames(1);
  AdController* controller = AdController::Instance(engine()).tryGet();
  ASSERT_NE(controller, nullptr);
  const Ref<GameObject> dialog = controller->NoAdsDialogCanvas;
  const Ref<GameObject> perman(*engine().find("Perman"));

  const struct {
    const char* scene;
    int checkStarts;
    bool counterKept;
  } loads[] = {{"Drive", 1, true}, {"Drive", 1, true}, {"Menu", 2, false}, {"Drive", 2, true}};
  for (const auto& row : loads) {
    SCOPED_TRACE(row.scene);
    prefs().setInt(keys::counterAd, 3);
    prefs().save();
    load(row.scene);
    EXPECT_EQ(engine().scenes().activeScene().name, row.scene);
    // The copies removed themselves, and what hangs under them, in the frame that built them.
    EXPECT_EQ(live("AdController"), 1);
    EXPECT_EQ(AdController::Instance(engine()).tryGet(), controller);
    EXPECT_TRUE(dialog.valid());
    EXPECT_EQ(engine().find("AdController/NoAdsDialog"), dialog.tryGet());
    EXPECT_EQ(live("Perman"), 1);
    EXPECT_TRUE(perman.valid());
    EXPECT_EQ(live("checkStart"), row.checkStarts);
    EXPECT_EQ(live("PrefsCount"), 1) << "one of the scene's own";
    EXPECT_EQ(prefs().hasKey(keys::counterAd), row.counterKept);
    EXPECT_EQ(live("Canvas"), std::string(row.scene) == "Menu" ? 1 : 0);
  }
}

}  // namespace
}  // namespace lh
