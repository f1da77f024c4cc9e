// The game in a window, checked as a person would look at it: the menu over the showroom, the garage
// on a locked truck, and a drive with its HUD, the time offer and the rewarded ad that answers it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ads/ad_controller.hpp"
#include "core/trucks.hpp"
#include "desktop/render/scene_renderer.hpp"
#include "drive/game_controller_script.hpp"
#include "other_client.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"
#include "window_fixture.hpp"

namespace lh {
namespace {

using test::buttonOrange;
using test::Picture;

bool dark(glm::ivec3 c) { return c.r + c.g + c.b < 200; }
bool skyBlue(glm::ivec3 c) { return c.b > 150 && c.b > c.r + 20; }
bool grassGreen(glm::ivec3 c) { return c.g > c.r && c.g > c.b + 15; }
bool white(glm::ivec3 c) { return c.r > 220 && c.g > 220 && c.b > 220; }
// The pedals' paint and the arrows' light grey over whatever of the road shows through them.
bool pedalGreen(glm::ivec3 c) { return c.g > 140 && c.g > c.r + 80 && c.g > c.b + 60; }
bool lightGrey(glm::ivec3 c) { return c.r > 170 && c.g > 170 && c.b > 170 && std::abs(c.r - c.b) < 30; }

// Pixels of the body colour, however the light falls on them: the same direction in colour space.
std::function<bool(glm::ivec3)> paintOf(glm::vec3 body) {
  const glm::vec3 hue = glm::normalize(body);
  return [hue](glm::ivec3 c) {
    const glm::vec3 v(c);
    return glm::length(v) > 40.0f && glm::dot(glm::normalize(v), hue) > 0.985f;
  };
}

using WindowTest = test::WindowFixture;

TEST_F(WindowTest, TheMenuShowsItsDialogAndCoinsOverTheShowroom) {
  frames(60);
  const Picture p = shot();
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  EXPECT_GT(p.colours(), 300) << "a lit scene, not a blank colour";
  EXPECT_GT(p.share({0, 0}, {300, 20}, skyBlue), 0.9) << "sky over the showroom";
  EXPECT_GT(p.share({0, 640}, {1280, 720}, grassGreen), 0.3) << "grass below";

  const auto [dialog, dialogEnd] = rectOf("Canvas/MenuDialog");
  EXPECT_GT(p.share({dialog.x + 8, dialog.y + 100}, {dialog.x + 30, dialogEnd.y - 8}, dark), 0.95)
      << "the dialog's panel";
  const auto [play, playEnd] = rectOf("Canvas/MenuDialog/PlayButton");
  EXPECT_GT(p.share(play, playEnd, buttonOrange), 0.6) << "the play button";
  const auto [coins, coinsEnd] = rectOf("Canvas/CoinPanel/CoinText");
  EXPECT_GT(p.share(coins, coinsEnd, white), 0.03) << "the coin balance is written";
}

TEST_F(WindowTest, TheGarageShowsALockedTruckWithItsUnlockOffer) {
  frames(2);
  press("Canvas/MenuDialog/PlayButton");
  press("Canvas/GarageDialog/RightButton");
  frames(30);
  ASSERT_TRUE(engine().find("Showroom/Trucks/Truck1")->activeInHierarchy());
  ASSERT_FALSE(engine().find("Canvas/GarageDialog/GoButton")->activeInHierarchy()) << "locked: no Go";
  const Picture p = shot();
  const auto [buy, buyEnd] = rectOf("Canvas/GarageDialog/BuyButton1");
  EXPECT_GT(p.share(buy, buyEnd, buttonOrange), 0.5) << "the unlock button";
  EXPECT_GT(p.share({buy.x + 20, buy.y + 15}, {buyEnd.x - 20, buyEnd.y - 15}, dark), 0.05)
      << "with its label";
  EXPECT_GT(p.share({440, 160}, {840, 440}, paintOf(truckCatalog()[1].color)), 0.08)
      << "the locked truck itself, in its paint, in the middle of the showroom";
  EXPECT_LT(p.share({440, 160}, {840, 440}, paintOf(truckCatalog()[0].color)), 0.01)
      << "and not the first one";
}

TEST_F(WindowTest, ADriveShowsItsCountdownThenTheTimeOfferAndTheRewardedAdOverIt) {
  frames(2);
  press("Canvas/MenuDialog/PlayButton");
  press("Canvas/GarageDialog/GoButton");
  frames(40);  // the timed bar fills over two seconds
  ASSERT_TRUE(engine().find("Canvas/LoadingPanel")->activeInHierarchy());
  const Picture loading = shot();
  const auto [bar, barEnd] = rectOf("Canvas/LoadingPanel/LoadingBar");
  EXPECT_GT(loading.share(bar, barEnd, grassGreen), 0.05) << "the loading bar fills";
  stepUntilScene("Game");
  ASSERT_EQ(engine().scenes().activeScene().name, "Game");
  stepUntilConfigured();

  frames(10);
  const Picture first = shot();
  frames(60);
  const Picture second = shot();
  const auto [timer, timerEnd] = rectOf("Canvas/HUD/TimerObject/timerText");
  EXPECT_GT(first.share(timer, timerEnd, white), 0.05) << "the countdown is written";
  EXPECT_GT(first.differences(second, timer, timerEnd), 20) << "and counts down";
  EXPECT_GT(second.colours(), 300);
  EXPECT_GT(second.share({0, 100}, {1280, 130}, skyBlue), 0.3) << "the chase camera looks down the road";

  // Five seconds of fuel left: the game freezes and offers more time.
  engine().find("GameManager")->getComponent<GameControllerScript>()->MyTimer = 5.5f;
  for (int i = 0; i < 120 && !engine().find("Canvas/TimeRewardRewardedPanel")->activeInHierarchy(); ++i)
    frames(1);
  ASSERT_TRUE(engine().find("Canvas/TimeRewardRewardedPanel")->activeInHierarchy());
  EXPECT_EQ(engine().time().timeScale(), 0.0f);
  const Picture offer = shot();
  const auto [watch, watchEnd] = rectOf("Canvas/TimeRewardRewardedPanel/WatchButton");
  EXPECT_GT(offer.share(watch, watchEnd, buttonOrange), 0.5) << "the offer's reward button";

  press("Canvas/TimeRewardRewardedPanel/WatchButton");
  frames(6);
  ASSERT_TRUE(presenter_->showing()) << "the rewarded ad takes the screen while the game is frozen";
  const Picture ad = shot();
  EXPECT_GT(ad.share({0, 0}, {1280, 720}, dark), 0.8) << "the ad covers the game";
  EXPECT_GT(ad.share({500, 260}, {780, 360}, white), 0.02) << "and names its network";
  for (int i = 0; i < 400 && presenter_->showing(); ++i) frames(1);
  frames(5);
  EXPECT_TRUE(engine().find("Canvas/HUD/InfiniteImagePanel")->activeInHierarchy())
      << "watched: unlimited fuel";
  EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

// A desktop player sees the road: the music player folds into one button that opens and closes its
// five, and the pedals and arrows stay off the screen until a finger touches it.
TEST_F(WindowTest, TheMusicPanelFoldsIntoOneButtonAndThePedalsWaitForATouch) {
  frames(2);
  press("Canvas/MenuDialog/PlayButton");
  press("Canvas/GarageDialog/GoButton");
  stepUntilScene("Game");
  ASSERT_EQ(engine().scenes().activeScene().name, "Game");
  frames(10);
  const Picture folded = shot("drive-desktop-folded");
  const auto [music, musicEnd] = rectOf("Canvas/MusicPanel/MusicButton");
  EXPECT_GT(folded.share(music, musicEnd, buttonOrange), 0.5) << "one music button";
  EXPECT_LT(musicEnd.x - music.x, 200.0f);
  const auto [gas, gasEnd] = rectOf("Canvas/drivoCanvas/Gas");
  const auto [left, leftEnd] = rectOf("Canvas/drivoCanvas/Left");
  EXPECT_LT(folded.share(gas, gasEnd, pedalGreen), 0.05) << "no gas pedal on the screen";
  EXPECT_LT(folded.share(left, leftEnd, lightGrey), 0.2) << "nor the steering arrows (a barrier shows there)";
  ASSERT_TRUE(engine().find("Canvas/drivoCanvas/Gas")->activeInHierarchy()) << "the scene still has them";

  clickAt((music + musicEnd) * 0.5f);
  ASSERT_TRUE(engine().find("Canvas/MusicPanel/MusicList")->activeInHierarchy()) << "a click opens the list";
  const Picture open = shot("drive-desktop-music-open");
  for (const char* name : {"PlayButton", "NextButton", "PreviousButton", "StopButton", "MuteButton"}) {
    const auto [b, bEnd] = rectOf(std::string("Canvas/MusicPanel/MusicList/") + name);
    EXPECT_GT(open.share(b, bEnd, buttonOrange), 0.5) << name;
    EXPECT_GT(b.y, musicEnd.y - 1.0f) << name << " below the music button";
  }
  const auto [list, listEnd] = rectOf("Canvas/MusicPanel/MusicList");
  clickAt((music + musicEnd) * 0.5f);
  EXPECT_FALSE(engine().find("Canvas/MusicPanel/MusicList")->activeInHierarchy()) << "and another closes it";
  const Picture closed = shot();
  EXPECT_LT(closed.share(list, listEnd, buttonOrange), 0.02) << "the road shows where the list was";

  tapAt({640, 300});
  const Picture touched = shot("drive-desktop-touched");
  EXPECT_GT(touched.share(gas, gasEnd, pedalGreen), 0.5) << "a touch brings the gas pedal";
  EXPECT_GT(touched.share(left, leftEnd, lightGrey), 0.6) << "and the arrows";
}

// The 3D view of low and lowest quality is drawn at half size: low scales it up smoothly, lowest pixel by
// pixel, so that every 2x2 block of the window's scene is one colour.
class HalfSizeWindowTest : public test::WindowFixture, public ::testing::WithParamInterface<RenderQuality> {
 protected:
  HalfSizeWindowTest() { quality_ = GetParam(); }
};

TEST_P(HalfSizeWindowTest, TheSceneIsScaledUpSmoothlyAtLowAndPixelByPixelAtLowest) {
  frames(30);
  const Picture p = shot(std::string(renderQualityName(GetParam())));
  EXPECT_GT(p.share({0, 0}, {300, 20}, skyBlue), 0.9) << "sky over the showroom";
  EXPECT_GT(p.share({0, 640}, {1280, 720}, grassGreen), 0.3) << "grass below";
  // Left of the dialog, under the coins: sky, grass and the yard's edge, no UI.
  int blocks = 0;
  int mixed = 0;
  for (int y = 100; y < 700; y += 2) {
    for (int x = 0; x < 320; x += 2) {
      const glm::ivec3 c = p.at(x, y);
      ++blocks;
      if (p.at(x + 1, y) != c || p.at(x, y + 1) != c || p.at(x + 1, y + 1) != c) ++mixed;
    }
  }
  if (GetParam() == RenderQuality::Lowest) {
    EXPECT_EQ(mixed, 0) << "of " << blocks << " blocks";
  } else {
    EXPECT_GT(mixed, blocks / 100) << "a smooth scale-up blends neighbouring pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(LowAndLowest, HalfSizeWindowTest,
                         ::testing::Values(RenderQuality::Low, RenderQuality::Lowest),
                         [](const ::testing::TestParamInfo<RenderQuality>& row) {
                           return std::string(renderQualityName(row.param));
                         });

// With no uny fill the free-coins button can only say so: the dialog that says it hangs under the
// ad controller, not under the scene's canvas, and must be seen and closed in the window all the same.
class NoFillWindowTest : public test::WindowFixture {
 protected:
  NoFillWindowTest() {
    beforeStart_ = [](Game& game) { game.adSim().profile(AdNetwork::Uny).setFill(AdKind::Rewarded, false); };
  }
};

TEST_F(NoFillWindowTest, FreeCoinsWithoutAnAdShowsTheNoAdsDialogOverTheMenuAndItsButtonClosesIt) {
  stepUntilConfigured();
  steps(120);  // uny initialises and its rewarded load comes back empty
  const auto [free, freeEnd] = rectOf("Canvas/MenuDialog/FreeCoinsButton");
  clickAt((free + freeEnd) * 0.5f);
  frames(30);
  ASSERT_TRUE(engine().find("AdController/NoAdsDialog")->activeInHierarchy());
  const Picture p = shot();
  const auto [dialog, dialogEnd] = rectOf("AdController/NoAdsDialog");
  EXPECT_GT(p.share({dialog.x + 8, dialog.y + 8}, {dialog.x + 30, dialogEnd.y - 8}, dark), 0.95)
      << "the dialog's panel, over the menu's buttons";
  const auto [message, messageEnd] = rectOf("AdController/NoAdsDialog/Message");
  EXPECT_GT(p.share(message, messageEnd, white), 0.03) << "its message is written";
  const auto [ok, okEnd] = rectOf("AdController/NoAdsDialog/CloseButton");
  EXPECT_GT(p.share(ok, okEnd, buttonOrange), 0.5) << "its button";

  clickAt((ok + okEnd) * 0.5f);
  EXPECT_FALSE(engine().find("AdController/NoAdsDialog")->activeInHierarchy()) << "a click on OK closes it";
}

// Another X client may resize the window to anything the server allows, far past what the software
// renderer can draw: the window keeps to what the driver reports, and the frames go on.
TEST_F(WindowTest, AResizeByAnotherClientToAnySizeNeverCrashesAndStaysWithinWhatTheDriverDraws) {
  frames(5);
  const glm::ivec2 largest = SceneRenderer::largestDrawable();
  ASSERT_LT(largest.x, 32767) << "the software renderer draws less than the X server allows";
  for (const glm::ivec2 size : {glm::ivec2(32767, 32767), glm::ivec2(32767, 300), glm::ivec2(300, 32767),
                                glm::ivec2(largest.x + 1, 600), glm::ivec2(1, 1), glm::ivec2(1280, 720)}) {
    ASSERT_TRUE(test::resizeFromAnotherClient(size));
    frames(3);
    const glm::ivec2 expected = glm::min(size, largest);
    EXPECT_EQ(window_->size(), expected) << "asked for " << size.x << "x" << size.y;
    EXPECT_EQ(window_->drawableSize(), expected) << "asked for " << size.x << "x" << size.y;
  }
  const Picture p = shot();
  ASSERT_EQ(p.width, 1280);
  const auto [play, playEnd] = rectOf("Canvas/MenuDialog/PlayButton");
  EXPECT_GT(p.share(play, playEnd, buttonOrange), 0.6) << "back at its size, the menu is drawn as before";
}

// A 4:3 window is taller than the 16:9 layout: what covers the window covers all of it, and the HUD
// keeps to the window's edges rather than to a 16:9 band across its middle.
class SquareWindowTest : public test::WindowFixture {
 protected:
  SquareWindowTest() {
    windowOptions_.width = 800;
    windowOptions_.height = 600;
  }
};

TEST_F(SquareWindowTest, TheLoadingScreenCoversTheWholeWindowAndTheHudKeepsToTheEdges) {
  frames(2);
  press("Canvas/MenuDialog/PlayButton");
  press("Canvas/GarageDialog/GoButton");
  frames(20);
  ASSERT_TRUE(engine().find("Canvas/LoadingPanel")->activeInHierarchy());
  const Picture loading = shot();
  ASSERT_EQ(loading.width, 800);
  ASSERT_EQ(loading.height, 600);
  EXPECT_GT(loading.share({0, 0}, {800, 60}, dark), 0.99) << "no menu above the loading screen";
  EXPECT_GT(loading.share({0, 540}, {800, 600}, dark), 0.99) << "and none below it";

  stepUntilScene("Game");
  ASSERT_EQ(engine().scenes().activeScene().name, "Game");
  frames(10);
  const auto [gas, gasEnd] = rectOf("Canvas/drivoCanvas/Gas");
  EXPECT_LT(shot("drive-800x600-untouched").share(gas, gasEnd, grassGreen), 0.2)
      << "no pedals before the screen is touched";
  tapAt({400, 250});
  const Picture drive = shot("drive-800x600");
  // Within 32 canvas units (20 pixels here) of their edge.
  const struct {
    const char* path;
    bool top;
  } edges[] = {{"Canvas/HUD/TimerObject", true},   {"Canvas/HUD/SpeedPanel", true},
               {"Canvas/HUD/PauseButton", true},   {"Canvas/drivoCanvas/Gas", false},
               {"Canvas/drivoCanvas/Left", false}, {"Canvas/HUD/HornButton", false}};
  for (const auto& edge : edges) {
    const auto [min, max] = rectOf(edge.path);
    if (edge.top)
      EXPECT_LT(min.y, 20.0f) << edge.path << " keeps to the top";
    else
      EXPECT_GT(max.y, 580.0f) << edge.path << " keeps to the bottom";
  }
  EXPECT_GT(gasEnd.x, 785.0f) << "the pedal keeps to the right";
  const auto [speed, speedEnd] = rectOf("Canvas/HUD/SpeedPanel");
  const auto [music, musicEnd] = rectOf("Canvas/MusicPanel/MusicButton");
  EXPECT_GT(music.y, speedEnd.y) << "the music button keeps under the speed";
  EXPECT_LT(music.y, speedEnd.y + 40.0f);
  EXPECT_GT(drive.share(music, musicEnd, buttonOrange), 0.5) << "and is drawn there";
  EXPECT_GT(drive.share(gas, gasEnd, grassGreen), 0.5) << "and is drawn there";
  const auto [timer, timerEnd] = rectOf("Canvas/HUD/TimerObject/timerText");
  EXPECT_GT(drive.share(timer, timerEnd, white), 0.05) << "the countdown is written at the top";
}

// The simulated networks' state screen: every line stays inside its network's column, and the
// title on one line above them.
TEST_F(WindowTest, TheAdStateScreenKeepsEachColumnsLinesInsideItAndItsTitleOnOneLine) {
  frames(2);
  for (int tap = 0; tap < 5; ++tap) press("Canvas/CoinPanel/ToolsDoor");
  press("Canvas/AdTools/TestSuiteButton");
  for (int i = 0; i < 120 && !engine().find("Canvas/AdStateScreen")->activeInHierarchy(); ++i) frames(1);
  ASSERT_TRUE(engine().find("Canvas/AdStateScreen")->activeInHierarchy());
  frames(2);
  ASSERT_EQ(engine().find("Canvas/AdStateScreen/Title")->getComponent<Text>()->text(),
            "momob mediation test suite");
  const Picture p = shot();
  const auto [uny, unyEnd] = rectOf("Canvas/AdStateScreen/Uny");
  EXPECT_GT(p.share(uny, {unyEnd.x, uny.y + 80}, white), 0.01) << "the state lines are written";
  float left = 0;
  for (const char* column : {"Uny", "Max", "Odel", "Momob"}) {
    const auto [min, max] = rectOf(std::string("Canvas/AdStateScreen/") + column);
    EXPECT_EQ(p.share({left, min.y}, {min.x + 2, max.y}, white), 0.0)
        << "no line runs out left of " << column;
    left = max.x - 2;
  }
  EXPECT_EQ(p.share({left, uny.y}, {1280, unyEnd.y}, white), 0.0) << "nor off the right edge";
  const auto [title, titleEnd] = rectOf("Canvas/AdStateScreen/Title");
  EXPECT_GT(p.share(title, titleEnd, white), 0.05) << "the title is written";
  EXPECT_EQ(p.share({300, titleEnd.y}, {980, uny.y + 4}, white), 0.0)
      << "on one line, none of it under the title";
}

}  // namespace
}  // namespace lh
