// How a simulated ad reaches the player: headless by the profile, on the desktop as an overlay.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "platform/ads/ad_types.hpp"

namespace lh {

enum class ShowOutcome { Completed, Skipped, Failed };
inline constexpr std::array kShowOutcomes{ShowOutcome::Completed, ShowOutcome::Skipped, ShowOutcome::Failed};
/// "completed", "skipped", "failed".
std::string_view showOutcomeName(ShowOutcome outcome);

struct AdShowRequest {
  AdNetwork network = AdNetwork::Uny;
  AdKind kind = AdKind::Interstitial;
  /// How long the ad runs to its end once on screen, real seconds; typically 3.
  double lengthSeconds = 0.0;
  /// What the profile says the player does; a presenter without a player reports it. A presenter
  /// with a player lets them skip any ad, and reports a completion only where this allows one.
  ShowOutcome outcome = ShowOutcome::Completed;
};

class AdPresenter {
 public:
  /// How the ad ended, and the real seconds it was on screen (from reaching the screen to its end).
  using Done = std::function<void(ShowOutcome outcome, double secondsOnScreen)>;
  virtual ~AdPresenter() = default;
  /// Puts the ad on screen; `done` is called once, later (never inside this call), with how it ended.
  virtual void present(const AdShowRequest& req, Done done) = 0;
};

}  // namespace lh
