// A player for long sessions: looks at the screen that is up and presses what a player would, round
// after round (menu and coin offers, garage, Go, the drive and its time offer, home), so that every
// ad path keeps asking.
#pragma once

#include <cstdint>
#include <string>

#include "app/autopilot.hpp"

namespace lh {
class Game;
}

namespace lh::test {

class LongPlayer {
 public:
  explicit LongPlayer(Game& game);

  /// Runs before every frame: the autopilot holds the axes, and every decision interval one press.
  void beforeFrame();
  /// From now on every decision heads for the menu (the drive's pause and home, the garage's back).
  void headHome() { headHome_ = true; }
  /// Whether the menu shows its main dialog with nothing over it.
  bool atMenu() const;
  /// Presses and drives started so far.
  int presses() const { return presses_; }
  int drives() const { return drives_; }

 private:
  // One press of the button at `path` if it is there and shown; false when it is not.
  bool press(const std::string& path);
  void decide();
  void decideInMenu();
  void decideInGarage();
  void decideInDrive();

  Game& game_;
  Autopilot pilot_;
  std::int64_t frame_ = 0;
  std::int64_t driveStartFrame_ = 0;
  std::string lastScene_;
  bool headHome_ = false;
  bool wantDrive_ = false;
  int menuStep_ = 0;
  int garageStep_ = 0;
  int offerStep_ = 0;
  int endStep_ = 0;
  int presses_ = 0;
  int drives_ = 0;
};

}  // namespace lh::test
