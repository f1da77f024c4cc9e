// Watches a running game frame by frame: what each frame changed, checked against the economy's rules
// and counted into the report.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/monkey/economy_report.hpp"
#include "app/monkey/invariant_checker.hpp"
#include "platform/engine/object.hpp"

namespace lh {

class Game;
class GameControllerScript;
class ErrorLines;
class WatchingPresenter;

class FrameObserver {
 public:
  /// Watches `game` from its next frame on; `game` must go before the observer. The checker and
  /// the report outlive it; `presenter` is the game's.
  FrameObserver(Game& game, WatchingPresenter& presenter, InvariantChecker& checker, EconomyReport& report);
  ~FrameObserver();
  FrameObserver(const FrameObserver&) = delete;
  FrameObserver& operator=(const FrameObserver&) = delete;

  /// The trial view of truck `n` was asked for; the press lands in the next frame.
  void trialPressed(int n) { trialTrucks_.push_back(n); }
  /// The app is about to resume from a pause (`foreground`: on its return from the background).
  void appResuming(bool foreground);
  /// A full-screen ad is on screen: no button of the game can be reached.
  bool adOnScreen() const;
  /// The first rule a frame broke; empty while every frame kept them.
  const std::string& broken() const { return broken_; }
  /// Frames watched so far.
  std::int64_t frames() const { return frames_; }
  /// Adds the session's network counts to the report; once, at the end of the session.
  void sessionEnded();

 private:
  void frameEnded();
  // The drive controller of the running drive, found once per drive.
  GameControllerScript* driveController(bool& began);

  Game& game_;
  WatchingPresenter& presenter_;
  InvariantChecker& checker_;
  EconomyReport& report_;
  std::shared_ptr<ErrorLines> errors_;
  PrefsValues prefs_;
  std::map<Placement, SimKindStats> counts_;
  Ref<GameControllerScript> drive_;
  std::optional<double> timer_;
  std::vector<int> trialTrucks_;
  int menuResumes_ = 0;
  int foregrounds_ = 0;
  std::string broken_;
  std::int64_t frames_ = 0;
};

}  // namespace lh
