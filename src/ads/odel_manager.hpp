// The standalone odel manager: its own app key, odel ads only, no backup and no reward.
#pragma once

#include "ads/odel_listeners.hpp"

namespace lh {

class OdelManager : public OdelListeners {
 public:
  void start() override { Iniatialized(); }

  void ShowOdelReward();
  void ShowOdelInter();

 private:
  /// Listeners and the network started with the standalone app key.
  void Iniatialized();
  /// Only the reward line.
  bool payReward() override { return true; }
};

}  // namespace lh
