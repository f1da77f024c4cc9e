// The push-notification service, started once at launch.
#pragma once

#include <string>

namespace lh {

class PushService {
 public:
  virtual ~PushService() = default;
  /// Initialises the default instance with the app id; no result comes back.
  virtual void initialize(const std::string& appId) = 0;
};

}  // namespace lh
