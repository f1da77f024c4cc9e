// The headless presenter, watched: which full-screen ads are on screen, and any that came up over another.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ads/sim/headless_ad_presenter.hpp"

namespace lh {

class WatchingPresenter : public AdPresenter {
 public:
  explicit WatchingPresenter(MainThreadQueue& queue) : headless_(queue) {}
  /// Ends each ad as the headless presenter does, counting it on screen until then.
  void present(const AdShowRequest& req, Done done) override;

  /// A full-screen ad is on screen now (the banner is not one).
  bool onScreen() const { return !onScreen_.empty(); }
  /// Each ad that came up while another was on screen, as "a max appopen ad came up over a uny
  /// interstitial", since the last call.
  std::vector<std::string> takeOverlaps() { return std::exchange(overlaps_, {}); }

 private:
  HeadlessAdPresenter headless_;
  struct Shown {
    int id;
    AdNetwork network;
    AdKind kind;
  };
  std::vector<Shown> onScreen_;
  std::vector<std::string> overlaps_;
  int next_ = 0;
};

}  // namespace lh
