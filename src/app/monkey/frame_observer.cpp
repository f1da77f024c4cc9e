// The frame observer: stored values, ad counts and the drive's countdown before and after each frame.
#include "app/monkey/frame_observer.hpp"

#include <mutex>

#include "ads/ad_controller.hpp"
#include "app/game.hpp"
#include "app/monkey/watching_presenter.hpp"
#include "core/scene_names.hpp"
#include "drive/game_controller_script.hpp"
#include "platform/ads/sim/ad_simulation.hpp"

namespace lh {

/// Error lines as they are logged, from any thread, until the frame's end takes them.
class ErrorLines : public LogSink {
 public:
  void write(const LogLine& line) override {
    if (line.level != LogLevel::Error) return;
    std::lock_guard lock(mutex_);
    lines_.push_back(line.text);
  }
  // Swapping the list out under the lock means a line logged meanwhile from another thread lands
  // in this batch or the next, never in both.
  std::vector<std::string> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

namespace {

// Every network and kind gets an entry, even at zero, so two snapshots can be subtracted without
// checking for missing keys.
std::map<Placement, SimKindStats> countsOf(const AdSimulation& ads) {
  std::map<Placement, SimKindStats> counts;
  for (AdNetwork network : kAdNetworks)
    for (AdKind kind : kAdKinds) counts[{network, kind}] = ads.stats(network).kind(kind);
  return counts;
}

// The lines in which the game reports what a network's failure did to it: the monkey makes networks
// fail on purpose, so these are the game doing its job.
bool reportsAnAdFailure(const std::string& line) {
  // rfind with position 0 matches at the start of the line only, so an error that merely quotes
  // one of these texts further on is still kept.
  for (const char* prefix : {"uny Ads Initialization Failed: ", "uny rewarded ad failed to show: "})
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

// Searches depth first, an object before its children, and stops at the first controller found.
GameControllerScript* findController(GameObject& object) {
  if (auto* found = object.getComponent<GameControllerScript>()) return found;
  for (GameObject* child : object.children())
    if (auto* found = findController(*child)) return found;
  return nullptr;
}

}  // namespace

// The stored values and ad counts are captured here as the baseline, so the first frame reports
// only what changed since construction. The hook holds a plain pointer to this observer, which
// must therefore stay alive while the engine runs frames.
FrameObserver::FrameObserver(Game& game, WatchingPresenter& presenter, InvariantChecker& checker,
                             EconomyReport& report)
    : game_(game),
      presenter_(presenter),
      checker_(checker),
      report_(report),
      errors_(std::make_shared<ErrorLines>()),
      prefs_(game.prefs().snapshot()),
      counts_(countsOf(game.adSim())) {
  game.engine().log().addSink(errors_);
  game.engine().addFrameEndHook([this] { frameEnded(); });
}

FrameObserver::~FrameObserver() = default;

// Resumes fall between frame ends, so they are counted here and handed over by the next
// frameEnded. One resume can raise both counters.
void FrameObserver::appResuming(bool foreground) {
  if (foreground) ++foregrounds_;
  if (game_.engine().scenes().activeScene().name == gameScenes::menu.name) ++menuResumes_;
}

bool FrameObserver::adOnScreen() const { return presenter_.onScreen(); }

// The controller is searched for once and then kept in drive_. `began` is true just for the call
// that finds it, which happens again after leaving the drive scenes or when the kept reference no
// longer yields a controller.
GameControllerScript* FrameObserver::driveController(bool& began) {
  began = false;
  const std::string_view scene = game_.engine().scenes().activeScene().name;
  if (scene != gameScenes::game.name && scene != gameScenes::secondDrive.name) {
    drive_ = nullptr;
    return nullptr;
  }
  if (GameControllerScript* known = drive_.tryGet()) return known;
  for (GameObject* root : game_.engine().rootObjects()) {
    if (GameControllerScript* found = findController(*root)) {
      drive_ = Ref<GameControllerScript>(*found);
      began = true;
      return found;
    }
  }
  return nullptr;
}

void FrameObserver::frameEnded() {
  ++frames_;
  FrameRecord record;
  // The last frame's closing snapshot becomes this frame's opening one, so a change made between
  // two frame ends is not missed.
  record.before = std::move(prefs_);
  prefs_ = game_.prefs().snapshot();
  record.after = prefs_;

  auto counts = countsOf(game_.adSim());
  for (AdNetwork network : kAdNetworks) {
    const Placement rewarded{network, AdKind::Rewarded};
    const auto i = static_cast<std::size_t>(network);
    // The simulation keeps running totals, so the frame's share is the difference: 4 completions
    // before and 5 now give 1.
    record.rewardedCompletions[i] = counts[rewarded].completions - counts_[rewarded].completions;
    record.rewardedShowRequests[i] = counts[rewarded].shows - counts_[rewarded].shows;
    const Placement appOpen{network, AdKind::AppOpen};
    record.appOpenShowRequests[i] = counts[appOpen].shows - counts_[appOpen].shows;
  }
  counts_ = std::move(counts);

  GameControllerScript* drive = driveController(record.driveBegan);
  record.inDrive = drive != nullptr;
  if (drive) {
    // On a drive's first frame timer_ does not belong to this drive, so timerBefore is left unset
    // rather than compared with it.
    if (!record.driveBegan) record.timerBefore = timer_;
    record.timerAfter = drive->MyTimer;
    if (const GameObject* mark = drive->infiniteImagePanel.tryGet())
      record.unlimitedShown = mark->activeSelf();
  }
  timer_ = record.timerAfter;
  // Exchanging with an empty value reports each event in one frame only.
  record.trialTrucks = std::exchange(trialTrucks_, {});
  record.menuResumes = std::exchange(menuResumes_, 0);
  record.foregrounds = std::exchange(foregrounds_, 0);
  if (const AdController* ads = AdController::Instance(game_.engine()).tryGet()) {
    if (const AdInfo* info = ads->GetAdInfo()) {
      record.appAdOn = info->appAdOn;
      record.appAdAdmob = info->appAdAdmob;
    }
  }
  record.overlaps = presenter_.takeOverlaps();
  record.errors = errors_->take();
  // Filtered after the take, so the expected lines are dropped for good and do not return next
  // frame.
  std::erase_if(record.errors, reportsAnAdFailure);

  InvariantChecker::Result result = checker_.check(record);
  for (const std::string& why : result.withheld) report_.withheld(why);
  for (const PaidReward& reward : result.rewards)
    report_.rewardPaid({reward.network, AdKind::Rewarded}, reward.coins, reward.beforeCompletion);
  // Completions follow the rewards: if an early reward and its completion fall in the same frame,
  // the completion must find it already recorded, or it would end up as paid without completion.
  for (AdNetwork network : kAdNetworks)
    for (int i = 0; i < record.rewardedCompletions[static_cast<std::size_t>(network)]; ++i)
      report_.completed({network, AdKind::Rewarded});
  // The first broken rule is kept, and those of later frames do not replace it.
  if (broken_.empty()) broken_ = std::move(result.broken);
}

// Passes the running totals as of the last frameEnded, not the per-frame differences.
void FrameObserver::sessionEnded() { report_.sessionEnded(counts_); }

}  // namespace lh
