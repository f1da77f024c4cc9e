// The monkey: each session a fresh game on an empty data folder of its thread's, random steps written as
// scenario lines and run through the scenario commands, then an orderly quit or a kill.
#include "app/monkey/simulation.hpp"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "app/game.hpp"
#include "app/monkey/config_check.hpp"
#include "app/monkey/frame_observer.hpp"
#include "app/monkey/monkey_session.hpp"
#include "app/monkey/seeded_draws.hpp"
#include "app/monkey/watching_presenter.hpp"

namespace lh {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system temp folder, removed with everything in it.
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = (fs::temp_directory_path() / "longhaul-simulate-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
    path_ = pattern;
  }
  ~RunFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The store's files as a kill leaves them: what was saved, nothing of what was still pending.
class SavedStore {
 public:
  explicit SavedStore(const fs::path& file) : file_(file) {
    for (const char* side : {"", "-wal"}) {
      const fs::path from = file_.string() + side;
      const fs::path to = from.string() + ".killed";
      std::error_code ignored;
      fs::remove(to, ignored);
      if (fs::exists(from)) fs::copy_file(from, to);
    }
  }
  /// Puts the saved files back once the game is gone.
  void restore() const {
    for (const char* side : {"", "-wal", "-shm"}) {
      const fs::path to = file_.string() + side;
      const fs::path from = to.string() + ".killed";
      std::error_code ignored;
      fs::remove(to, ignored);
      if (fs::exists(from)) fs::rename(from, to);
    }
  }

 private:
  fs::path file_;
};

fs::path settingsFileOf(const SimulationOptions& options) {
  return options.settingsFile.empty() ? defaultAssetsDir() / "settings.json" : options.settingsFile;
}

UnyPlacements unyPlacementsOf(const SimulationOptions& options) {
  const Settings settings = loadSettings(settingsFileOf(options));
  return {settings.unyBanner, settings.unyInterstitial, settings.unyRewarded};
}

// The user named this document (with --config, or through the settings' jsonLink): one that cannot
// be used would leave every session without it, and the report with no uny rows.
void checkConfigurationOf(const SimulationOptions& options) {
  const std::string link = adConfigurationLink(loadSettings(settingsFileOf(options)), options.configFile);
  const std::string name = !options.configFile.empty() ? options.configFile.string()
                           : link.starts_with("file:")
                               ? link
                               : "(the jsonLink of " + settingsFileOf(options).string() + ")";
  checkAdConfiguration(link, name);
}

}  // namespace

Simulation::Simulation(SimulationOptions options, SimulationHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)), report_(unyPlacementsOf(options_)) {
  checkConfigurationOf(options_);
}

Simulation::~Simulation() = default;

int shardSessions(int sessions, Shard shard) {
  return sessions > shard.index ? (sessions - shard.index - 1) / shard.count + 1 : 0;
}

namespace {

struct SessionPlan {
  int session = 0;  // 1-based, in the whole run
  std::uint64_t seed = 0;
};

// Hands the shard's sessions to the threads in session order. Every session's seed is drawn from the
// run's generator in order, those of other shards too, so a session plays the same wherever it runs.
class SessionDealer {
 public:
  explicit SessionDealer(const SimulationOptions& options) : options_(options), random_(options.seed) {}

  std::optional<SessionPlan> next() {
    const std::lock_guard lock(mutex_);
    while (drawn_ < options_.sessions) {
      const int index = drawn_++;
      const std::uint64_t seed = random_();
      if (index % options_.shard.count == options_.shard.index) return SessionPlan{index + 1, seed};
    }
    return std::nullopt;
  }

 private:
  const SimulationOptions& options_;
  std::mutex mutex_;
  std::mt19937_64 random_;
  int drawn_ = 0;
};

// Steps the game plays on after a kill, on what the kill left.
constexpr int kStepsAfterKill = 5;

// Empties a worker's data folder between its sessions: each session starts as a first launch.
void emptyFolder(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

}  // namespace

class Simulation::Worker {
 public:
  Worker(Simulation& simulation, SessionDealer& dealer, const std::atomic<int>& stop)
      : simulation_(simulation),
        dealer_(dealer),
        stop_(stop),
        report_(unyPlacementsOf(simulation.options_)) {}

  // Plays sessions until the dealer has none left or a signal stops the run.
  void run() {
    const SimulationOptions& options = simulation_.options_;
    GameOptions gameOptions;
    gameOptions.dataDir = folder_.path();
    gameOptions.settingsFile = options.settingsFile;
    gameOptions.configFile = options.configFile;
    gameOptions.logToStderr = false;
    gameOptions.captureLog = false;
    gameOptions.savesOnFrameClock = true;
    while (stop_.load() == 0 && !simulation_.failed_.load()) {
      const std::optional<SessionPlan> plan = dealer_.next();
      if (!plan) break;
      emptyFolder(folder_.path());
      play(*plan, gameOptions);
      if (result_.stoppedBy) break;
    }
  }

  SimulationResult& result() { return result_; }
  const EconomyReport& report() const { return report_; }

 private:
  void play(const SessionPlan& plan, GameOptions& gameOptions) {
    std::mt19937_64 random(plan.seed);
    // A killed game is checked by the next start: the game comes up on the store the kill left and
    // plays a few more steps under the same rules.
    if (live(plan, gameOptions, random, simulation_.options_.steps, true))
      live(plan, gameOptions, random, kStepsAfterKill, false);
    ++result_.sessions;
    simulation_.sessionDone();
  }

  // One start of the game on the worker's folder: `steps` random steps, then an orderly quit or, when
  // `mayKill`, for a quarter of them a kill. Returns whether it was killed with every rule kept.
  bool live(const SessionPlan& plan, GameOptions& gameOptions, std::mt19937_64& random, int steps,
            bool mayKill) {
    checker_.restart();
    WatchingPresenter* presenter = nullptr;
    gameOptions.makePresenter = [&presenter](Engine& engine) {
      auto made = std::make_unique<WatchingPresenter>(engine.mainThread());
      presenter = made.get();
      return std::unique_ptr<AdPresenter>(std::move(made));
    };
    auto game = std::make_unique<Game>(gameOptions);
    FrameObserver observer(*game, *presenter, checker_, report_);
    // Before the start, so that a recorder sees the session from its beginning.
    simulation_.call(simulation_.hooks_.sessionStarted, *game, plan.session);
    game->start();
    auto session = std::make_unique<MonkeySession>(*game, observer, random, stop_, steps);
    session->start();
    session->driver().run();
    result_.stoppedBy = session->stoppedBy();
    result_.steps += session->steps();
    const bool broken = !observer.broken().empty();
    if (broken) {
      MonkeyFailure failure{simulation_.options_.seed, plan.session, session->steps(), observer.broken(),
                            session->script()};
      simulation_.call(simulation_.hooks_.failed, *game, failure);
      result_.failures.push_back(std::move(failure));
    }
    // What was not saved is lost. A session a signal stopped has quit in order.
    const bool kill = mayKill && session->running() && drawInt(random, 0, 3) == 0;
    if (kill) {
      const SavedStore saved(game->prefs().file());
      session.reset();
      game.reset();
      saved.restore();
      ++result_.kills;
    } else {
      session->quit();
      session.reset();
    }
    observer.sessionEnded();
    result_.frames += observer.frames();
    game.reset();
    return kill && !broken;
  }

  Simulation& simulation_;
  SessionDealer& dealer_;
  const std::atomic<int>& stop_;
  RunFolder folder_;
  InvariantChecker checker_;
  EconomyReport report_;
  SimulationResult result_;
};

template <class Hook, class... Args>
void Simulation::call(const Hook& hook, Args&&... args) {
  if (!hook) return;
  const std::lock_guard lock(hookMutex_);
  hook(std::forward<Args>(args)...);
}

void Simulation::sessionDone() {
  const std::lock_guard lock(hookMutex_);
  ++done_;
  if (hooks_.progress) hooks_.progress(done_, shardSessions(options_.sessions, options_.shard));
}

SimulationResult Simulation::run() {
  static const std::atomic<int> never{0};
  const std::atomic<int>& stop = options_.stop ? *options_.stop : never;
  SessionDealer dealer(options_);
  std::vector<std::unique_ptr<Worker>> workers;
  const int jobs = std::max(1, std::min(options_.jobs, shardSessions(options_.sessions, options_.shard)));
  for (int i = 0; i < jobs; ++i) workers.push_back(std::make_unique<Worker>(*this, dealer, stop));
  std::vector<std::exception_ptr> errors(workers.size());
  const auto work = [this, &workers, &errors](std::size_t i) {
    try {
      workers[i]->run();
    } catch (...) {
      errors[i] = std::current_exception();
      failed_ = true;
    }
  };
  // One job plays on this thread: a build without threads (the browser's) plays that way too.
  if (workers.size() == 1) {
    work(0);
  } else {
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers.size(); ++i) threads.emplace_back(work, i);
    for (std::thread& thread : threads) thread.join();
  }
  for (const std::exception_ptr& error : errors)
    if (error) std::rethrow_exception(error);

  SimulationResult result;
  for (const auto& worker : workers) {
    SimulationResult& part = worker->result();
    result.sessions += part.sessions;
    result.steps += part.steps;
    result.frames += part.frames;
    result.kills += part.kills;
    if (!result.stoppedBy) result.stoppedBy = part.stoppedBy;
    for (MonkeyFailure& failure : part.failures) result.failures.push_back(std::move(failure));
    report_.add(worker->report());
  }
  // A signal that came between two sessions stopped the run as well.
  if (!result.stoppedBy && result.sessions < shardSessions(options_.sessions, options_.shard))
    result.stoppedBy = stop.load();
  std::sort(result.failures.begin(), result.failures.end(),
            [](const MonkeyFailure& a, const MonkeyFailure& b) { return a.session < b.session; });
  return result;
}

}  // namespace lh
