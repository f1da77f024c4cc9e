// The simulated push-notification service: it only notes that it was started.
#pragma once

#include <string>

#include "platform/ads/push_service.hpp"
#include "platform/engine/log.hpp"

namespace lh {

class SimPush : public PushService {
 public:
  explicit SimPush(Log& log) : log_(log) {}

  /// An empty app id is an error in the log; the id itself is never written.
  void initialize(const std::string& appId) override;

  bool initialized() const { return initialized_; }

 private:
  Log& log_;
  bool initialized_ = false;
};

}  // namespace lh
