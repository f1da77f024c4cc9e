// Frame time: scaled and unscaled deltas, the global time scale, the fixed step.
#pragma once

#include <cstdint>

namespace lh {

class Time {
 public:
  /// Length of one fixed step (fixedUpdate and the physics world), in seconds of scaled time: 1/60.
  /// A frame runs as many as its time holds: a frame of one second runs 60. The clock counts every
  /// frame whole; a front end on the wall clock keeps its frames short itself (the window takes
  /// at most 0.1 s a frame).
  static constexpr double kFixedStep = 1.0 / 60.0;

  /// Seconds of scaled time since the previous frame (0 while the time scale is 0), scaled by the
  /// time scale as it is now: a handler that freezes the game freezes the rest of the frame's
  /// updates, and one that resumes it (a button in the input phase) lets this frame's updates run.
  float deltaTime() const { return static_cast<float>(unscaledDelta_ * scale_); }
  /// Seconds of the game's unscaled time since the previous frame.
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  /// Scaled seconds since the engine started.
  double time() const { return time_; }
  /// The game's unscaled seconds since the engine started: real time less the frames in which the
  /// game stood still.
  double unscaledTime() const { return unscaledTime_; }
  /// Real seconds since the engine started, frames in which the game stood still included; sounds,
  /// the main-thread queue and the ads on screen use it.
  double realtimeSinceStartup() const { return realTime_; }
  /// Frames the game has run (not those in which it stood still).
  std::uint64_t frameCount() const { return frame_; }
  /// Fixed steps this frame runs: one per kFixedStep of scaled time, 0 while the time scale is 0.
  int fixedSteps() const { return fixedSteps_; }

  /// 1 runs the game, 0 freezes it; survives scene switches. Negative values count as 0.
  float timeScale() const { return scale_; }
  void setTimeScale(float scale) { scale_ = scale > 0.0f ? scale : 0.0f; }

  /// Called once per frame by the engine: a frame the game runs.
  void advance(double realSeconds);
  /// A frame in which the game stands still (something covers it): only the real clock moves on;
  /// both deltas are 0 and no fixed step runs.
  void standStill(double realSeconds);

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
};

}  // namespace lh
