// What the menu's and the drive's max managers do alike with the interstitial and rewarded units the
// settings name (their rewarded handlers are MaxRewardedHandlers).
#pragma once

#include "platform/engine/game_object.hpp"

namespace lh {

class MaxSdk;
struct Settings;

/// The max interstitial when one is ready, else the uny one of the AdShower on `unyShow`.
void showMaxInterstitial(MaxSdk& max, const Settings& settings, const Ref<GameObject>& unyShow);
/// Shows the max rewarded ad when one is ready; false when none is (the caller asks uny instead).
bool showMaxRewarded(MaxSdk& max, const Settings& settings);
void loadMaxInterstitial(MaxSdk& max, const Settings& settings);

}  // namespace lh
