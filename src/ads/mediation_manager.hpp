// The momob manager: one for the whole run. It starts the network, logs each adapter, loads the first
// app-open ad when an adapter is ready, and shows one whenever the app returns to the foreground.
#pragma once

#include "platform/ads/momob_ads.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class MediationManager : public Behaviour {
 public:
  /// The engine's surviving manager; empty until the first one wakes, and again once it is destroyed.
  static Ref<MediationManager>& Instance(Engine& engine);

  /// Carries the menu's interstitial router (IntersMenu).
  Ref<GameObject> AdObjInters;
  /// Carries the menu's reward bookkeeping (RewardAdm).
  Ref<GameObject> AdObjReward;

  void references(ReferenceVisitor& v) const override;

  /// Single-instance test: "again" for the first, which stays across scene loads; "not again" for a
  /// copy, which removes itself.
  void awake() override;
  /// Starts the network and listens for the app's moves between foreground and background.
  void start() override;

  void OnAppStateChanged(MomobAppState state);

 private:
  void initializationComplete(const MomobInitStatus& status);
};

}  // namespace lh
