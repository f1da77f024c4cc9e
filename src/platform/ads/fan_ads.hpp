// The fan network, of which the game uses only the initialisation.
#pragma once

namespace lh {

class FanAds {
 public:
  virtual ~FanAds() = default;
  /// Starts the network; a request once it is initialised (or on the way) does nothing.
  virtual void initialize() = 0;
};

}  // namespace lh
