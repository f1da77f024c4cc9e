// The watching presenter: on-screen bookkeeping around the headless one.
#include "app/monkey/watching_presenter.hpp"

#include <algorithm>
#include <utility>

namespace lh {
namespace {

std::string named(AdNetwork network, AdKind kind) {
  return std::string(adNetworkName(network)) + " " + std::string(adKindName(kind));
}

}  // namespace

void WatchingPresenter::present(const AdShowRequest& req, Done done) {
  // The overlap is noted before the new ad joins the list, so back() is still the latest ad
  // already showing.
  if (!onScreen_.empty())
    overlaps_.push_back("a " + named(req.network, req.kind) + " ad came up over a " +
                        named(onScreen_.back().network, onScreen_.back().kind) + " ad");
  const int id = next_++;
  onScreen_.push_back({id, req.network, req.kind});
  headless_.present(req, [this, id, done = std::move(done)](ShowOutcome outcome, double secondsOnScreen) {
    // Matched by id, so ads may end in any order. The entry goes before done runs, so an ad
    // presented from inside done is not noted as coming up over this one.
    std::erase_if(onScreen_, [id](const Shown& s) { return s.id == id; });
    done(outcome, secondsOnScreen);
  });
}

}  // namespace lh
