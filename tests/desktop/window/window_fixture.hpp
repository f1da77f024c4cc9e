// A game in a real window on a virtual X server, drawn by Mesa's software renderer, with its
// pictures read back from PNG screenshots; skips when there is no display to open.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "desktop/ads/overlay_ad_presenter.hpp"
#include "desktop/desktop_front_end.hpp"
#include "desktop/ui/canvas_layout.hpp"
#include "desktop/window/window.hpp"
#include "support/temp_dir.hpp"

namespace lh::test {

/// An RGB picture, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  glm::ivec3 at(int x, int y) const;
  /// Share (0 to 1) of the pixels in the window-pixel rectangle that `match` accepts.
  double share(glm::vec2 min, glm::vec2 max, const std::function<bool(glm::ivec3)>& match) const;
  /// How many pixels differ between the same rectangle of two pictures.
  int differences(const Picture& other, glm::vec2 min, glm::vec2 max) const;
  /// Distinct colours in the whole picture, to at most `limit`.
  int colours(int limit = 1000) const;
};

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Game& game() { return *game_; }
  Engine& engine() { return game_->engine(); }
  /// Frames of 1/60 s with the window: events, step, picture.
  void frames(int n);
  /// Frames of the game alone, not drawn (for waits that need no picture).
  void steps(int n);
  /// Steps, not drawn, until the scene called `name` is active (at most 15 s of game time).
  void stepUntilScene(const std::string& name);
  /// Steps, not drawn, until the ad controller has its configuration (at most 15 s of game time).
  void stepUntilConfigured();
  /// Clicks the button at `path` as a press and release would, then runs a frame.
  void press(const std::string& path);
  /// Presses and releases the left mouse button at `window` pixels through the window's own event
  /// queue, a frame each, as a player's click comes.
  void clickAt(glm::vec2 window);
  /// A finger of a touch screen down and up at `window` pixels, a frame each, as a tap comes.
  void tapAt(glm::vec2 window);
  /// Draws the present state and reads it back. A picture given a `name` is also kept as
  /// `$LONGHAUL_SHOTS/name.png` when that variable names a folder, for a person to look at.
  Picture shot(const std::string& name = "");
  /// Where the object at `path` is drawn, in window pixels (top-left origin).
  std::pair<glm::vec2, glm::vec2> rectOf(const std::string& path);

  TempDir dir_;
  /// Set in a test's constructor: the window to open, and what to change in the game before it starts.
  WindowOptions windowOptions_;
  std::function<void(Game&)> beforeStart_;
  /// One quality for every run, so that pictures do not depend on how busy the machine is.
  RenderQuality quality_ = RenderQuality::High;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Game> game_;
  OverlayAdPresenter* presenter_ = nullptr;
  std::unique_ptr<DesktopFrontEnd> frontEnd_;
  int shots_ = 0;
};

/// Orange of the canvas's buttons, and its darker, lighter shades.
bool buttonOrange(glm::ivec3 c);

}  // namespace lh::test
