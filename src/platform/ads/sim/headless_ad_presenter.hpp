// Full-screen ads on the real clock, one at a time, each covering the game while it is on screen.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "platform/ads/sim/ad_presenter.hpp"
#include "platform/engine/main_thread_queue.hpp"

namespace lh {

/// An ad covers the game (MainThreadQueue::cover, so the game stands still) from the moment it
/// reaches the screen until its length has run out on the queue's real clock; it then ends as its
/// request says: completed, or skipped where the profile has the player skip it. Ads asked for
/// while one is on screen wait their turn, and each one's countdown starts when it reaches the
/// screen. Its countdown and its end are work posted with postWhileCovered, so they go on while
/// the game stands still, and `done` is called from that work. Headless, nobody closes an ad early.
/// Call from the main thread.
class HeadlessAdPresenter : public AdPresenter {
 public:
  explicit HeadlessAdPresenter(MainThreadQueue& queue) : queue_(queue) {}
  void present(const AdShowRequest& req, Done done) override;

 protected:
  struct Ad {
    AdShowRequest request;
    Done done;
    std::uint64_t id = 0;
    /// On the queue's real clock; set when the ad reaches the screen.
    double startedAt = 0.0;
  };
  /// The ad on screen; null when there is none.
  const Ad* onScreen() const { return ads_.empty() ? nullptr : &ads_.front(); }
  /// The player closed the ad on screen: it ends at the next delivery of the covering work (the
  /// next frame's start), skipped unless its time is up by then. Nothing on screen: nothing happens.
  void closeOnScreen();

 private:
  void reachScreen();
  /// Ends the ad `id` if it is still on screen: by its countdown, or closed early.
  void end(std::uint64_t id, bool closed);
  void postEnd(std::uint64_t id, bool closed, double inSeconds);

  MainThreadQueue& queue_;
  std::deque<Ad> ads_;
  std::uint64_t nextId_ = 0;
  // Posted work checks it, so nothing reaches a presenter that is gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace lh
