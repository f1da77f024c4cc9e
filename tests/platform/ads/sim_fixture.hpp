// A hand-ticked main-thread queue with the simulated networks on it, and a recording script object.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/sim/headless_ad_presenter.hpp"
#include "platform/ads/sim/sim_ad_networks.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/main_thread_queue.hpp"
#include "platform/engine/object.hpp"

namespace lh {

/// The simulated networks on a queue whose clock moves only when told.
class SimWorld {
 public:
  SimWorld() {
    log_.addSink(capture_);
    ads_.setUnyPlacements({"Banner_Android", "Interstitial_Android", "Rewarded_Android"});
  }
  SimWorld(const SimWorld&) = delete;
  SimWorld& operator=(const SimWorld&) = delete;

  /// One frame `seconds` after the last: delivers what is due by then.
  void advance(double seconds) {
    now_ += seconds;
    queue_.deliver(now_, [](const MainThreadQueue::Task& task) { task(); });
  }
  /// Frames of 0.1 s, long enough for `seconds` of real time to pass.
  void run(double seconds) {
    for (double until = now_ + seconds; now_ < until;) advance(0.1);
  }

  MainThreadQueue queue_;
  Log log_;
  std::shared_ptr<CaptureSink> capture_ = std::make_shared<CaptureSink>();
  HeadlessAdPresenter presenter_{queue_};
  SimAdNetworks ads_{queue_, log_, presenter_};
  double now_ = 0.0;
};

class SimAdsTest : public testing::Test, public SimWorld {};

/// A script object that writes down every event it receives.
class Recorder : public Object {
 public:
  /// What the runtime does when it destroys an object: the token dies first. The memory stays,
  /// so a delivery that ignored the owner would show up in `events`.
  void destroy() { killToken(); }

  std::vector<std::string> events;
};

}  // namespace lh
