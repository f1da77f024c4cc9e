// Shows nothing: every ad ends as its profile says once its length has passed.
#pragma once

#include "platform/ads/sim/ad_presenter.hpp"
#include "platform/engine/main_thread_queue.hpp"

namespace lh {

class HeadlessAdPresenter : public AdPresenter {
 public:
  explicit HeadlessAdPresenter(MainThreadQueue& queue) : queue_(queue) {}
  void present(const AdShowRequest& req, std::function<void(ShowOutcome)> done) override;

 private:
  MainThreadQueue& queue_;
};

}  // namespace lh
