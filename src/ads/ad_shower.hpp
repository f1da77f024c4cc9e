// The uny network's door in each scene: every uny show request of the other managers goes through it.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace lh {

class AdShower : public Behaviour {
 public:
  void ShowRewardedAds();
  void ShowRewardedAdsCoin();
  void ShowInterAds();
  void ShowNextAds() {}
  void ShowOdelOn();
};

}  // namespace lh
