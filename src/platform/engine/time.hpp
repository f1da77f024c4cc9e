// Frame time: scaled and unscaled deltas, the global time scale, a cap on one frame's delta, the fixed step.
#pragma once

#include <cstdint>

namespace lh {

class Time {
 public:
  /// Length of one fixed step (fixedUpdate and the physics world), in seconds of scaled time: 1/60.
  static constexpr double kFixedStep = 1.0 / 60.0;
  /// Most fixed steps one frame runs (5, a twelfth of a second); scaled time beyond them is
  /// dropped, so a slow frame never leaves the next frames more steps to catch up on.
  static constexpr int kMaxFixedStepsPerFrame = 5;

  /// Seconds of scaled time since the previous frame (0 while the time scale is 0), scaled by the
  /// time scale as it is now: a handler that freezes the game freezes the rest of the frame's
  /// updates, and one that resumes it (a button in the input phase) lets this frame's updates run.
  float deltaTime() const { return static_cast<float>(unscaledDelta_ * scale_); }
  /// Seconds of real time since the previous frame, capped like deltaTime.
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  /// Scaled seconds since the engine started.
  double time() const { return time_; }
  /// Unscaled seconds since the engine started (capped per frame).
  double unscaledTime() const { return unscaledTime_; }
  /// Real seconds since the engine started, uncapped; sounds and the main-thread queue use it.
  double realtimeSinceStartup() const { return realTime_; }
  std::uint64_t frameCount() const { return frame_; }
  /// Fixed steps this frame runs: one per kFixedStep of scaled time, 0 while the time scale is 0,
  /// at most kMaxFixedStepsPerFrame (the scaled time beyond them is dropped, not owed).
  int fixedSteps() const { return fixedSteps_; }

  /// 1 runs the game, 0 freezes it; survives scene switches. Negative values count as 0.
  float timeScale() const { return scale_; }
  void setTimeScale(float scale) { scale_ = scale > 0.0f ? scale : 0.0f; }

  /// Longest delta one frame may count, in seconds (usually 1/3), so a stall does not jump the game.
  float maximumDeltaTime() const { return maxDelta_; }
  void setMaximumDeltaTime(float seconds) { maxDelta_ = seconds > 0.0f ? seconds : maxDelta_; }

  /// Called once per frame by the engine.
  void advance(double realSeconds);

 private:
  double delta_ = 0.0;
  double unscaledDelta_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double realTime_ = 0.0;
  std::uint64_t frame_ = 0;
  double fixedPending_ = 0.0;  // scaled seconds not yet turned into fixed steps
  int fixedSteps_ = 0;
  float scale_ = 1.0f;
  float maxDelta_ = 1.0f / 3.0f;
};

}  // namespace lh
