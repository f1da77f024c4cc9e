// The runtime's frame next to its floor: as many virtual calls over a snapshot of a list as the frame
// calls hooks. Frames of 1,000 behaviours without hooks and with empty ones, a frame of the menu and
// of the drive frozen in the time offer, and 200 audio sources muted and unmuted. After the usual
// table it prints each frame with its floor and their ratio, in CPU time: a busy machine stretches the
// wall-clock time of both at random.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_run.hpp"
#include "platform/audio/audio_registry.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"

namespace {

using bench::kFrame;

struct NoHooks : lh::Behaviour {};
struct EmptyUpdate : lh::Behaviour {
  void update() override {}
};
struct EmptyFrameHooks : lh::Behaviour {
  void fixedUpdate() override {}
  void update() override {}
  void lateUpdate() override {}
};

struct MuteAll : lh::Behaviour {
  void update() override {
    lh::setAllAudioMuted(engine(), true);
    lh::setAllAudioMuted(engine(), false);
  }
};

// The hooks the next frame of `engine` calls, as its lists stand now (a headless frame has no GUI
// events); `fixedSteps`: the fixed steps that frame runs.
std::size_t hookCallsPerFrame(const lh::Engine& engine, int fixedSteps) {
  return engine.behavioursWithHook(lh::Hook::FixedUpdate) * static_cast<std::size_t>(fixedSteps) +
         engine.behavioursWithHook(lh::Hook::Update) + engine.behavioursWithHook(lh::Hook::LateUpdate);
}

// The floor of a frame that calls `calls` hooks: that many virtual calls over a snapshot of a list.
void BM_Floor(benchmark::State& state, std::size_t calls) {
  std::vector<std::unique_ptr<lh::Behaviour>> owned;
  std::vector<lh::Behaviour*> list;
  for (std::size_t i = 0; i < calls; ++i) {
    owned.push_back(std::make_unique<EmptyUpdate>());
    list.push_back(owned.back().get());
  }
  for (auto _ : state) {
    std::vector<lh::Behaviour*> snapshot = list;
    for (lh::Behaviour* b : snapshot) b->update();
    benchmark::ClobberMemory();
  }
  state.SetLabel("ns per frame");
}

template <class B>
void BM_FrameOf1000(benchmark::State& state) {
  lh::Engine engine;
  engine.build([&] {
    for (int i = 0; i < 1000; ++i) engine.createObject("B" + std::to_string(i)).addComponent<B>();
  });
  engine.step(kFrame);
  for (auto _ : state) engine.step(kFrame);
  state.counters["hooks"] = static_cast<double>(hookCallsPerFrame(engine, engine.time().fixedSteps()));
  state.SetLabel("ns per frame");
}

void BM_FrameOfTheMenu(benchmark::State& state) {
  bench::GameRun run;
  run.frames(180);  // the configuration fetch has ended, the menu dialog is up
  for (auto _ : state) run.engine().step(kFrame);
  state.counters["hooks"] =
      static_cast<double>(hookCallsPerFrame(run.engine(), run.engine().time().fixedSteps()));
  state.SetLabel("ns per frame");
}

void BM_FrameOfTheFrozenOffer(benchmark::State& state) {
  bench::DriveRun run;
  run.freezeInTheOffer();
  for (auto _ : state) run.engine().step(kFrame);
  state.counters["hooks"] =
      static_cast<double>(hookCallsPerFrame(run.engine(), run.engine().time().fixedSteps()));
  state.SetLabel("ns per frame");
}

void BM_FrameMutingAndUnmuting200Sources(benchmark::State& state) {
  lh::Engine engine;
  engine.build([&] {
    for (int i = 0; i < 200; ++i)
      engine.createObject("S" + std::to_string(i)).addComponent<lh::AudioSource>();
    engine.createObject("Muter").addComponent<MuteAll>();
  });
  engine.step(kFrame);
  for (auto _ : state) engine.step(kFrame);
  state.SetLabel("ns per frame");
}

// Keeps the CPU time per iteration of every benchmark it prints, in nanoseconds: the median of the
// repetitions (their "median" line when only the aggregates are reported).
class Collector : public benchmark::ConsoleReporter {
 public:
  Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string name = r.run_name.str();
      const double ns = r.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
      if (r.run_type == Run::RT_Iteration) {
        times_[name].push_back(ns);
      } else if (r.aggregate_name == "median") {
        medians_[name] = ns;
      } else {
        continue;  // the mean, the deviation: their counters are no count of hooks
      }
      if (auto hooks = r.counters.find("hooks"); hooks != r.counters.end())
        hooks_[name] = static_cast<std::size_t>(hooks->second.value);
    }
  }
  // A negative number when the benchmark did not run.
  double ns(const std::string& name) const {
    if (auto median = medians_.find(name); median != medians_.end()) return median->second;
    auto found = times_.find(name);
    if (found == times_.end()) return -1.0;
    std::vector<double> t = found->second;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
  }
  std::size_t hooks(const std::string& name) const {
    auto found = hooks_.find(name);
    return found == hooks_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, std::size_t> hooks_;
};

struct Figure {
  const char* name;
  void (*run)(benchmark::State&);
  benchmark::TimeUnit unit;
  // The hook calls of the floor: fixed for the frames of 1,000, the frame's own count otherwise.
  int floorCalls;
};

// The frames of 1,000 are held to the floor of 1,000 calls, even the one that calls none, as
// the goal for a scene of a thousand behaviours with nothing to do is stated.
const Figure kFigures[] = {
    {"FrameOf1000/NoHooks", BM_FrameOf1000<NoHooks>, benchmark::kNanosecond, 1000},
    {"FrameOf1000/EmptyUpdate", BM_FrameOf1000<EmptyUpdate>, benchmark::kNanosecond, 1000},
    {"FrameOf1000/EmptyFixedUpdateUpdateLateUpdate", BM_FrameOf1000<EmptyFrameHooks>, benchmark::kNanosecond,
     3000},
    {"FrameOfTheMenu", BM_FrameOfTheMenu, benchmark::kMicrosecond, -1},
    {"FrameOfTheFrozenOffer", BM_FrameOfTheFrozenOffer, benchmark::kMicrosecond, -1},
};

// The hook calls of a frame of the menu and of the frozen offer, counted on a game of their own
// before the benchmarks run, so their floors can be registered beside them.
std::size_t countedCalls(const char* name) {
  const std::string figure = name;
  if (figure == "FrameOfTheMenu") {
    bench::GameRun run;
    run.frames(181);
    return hookCallsPerFrame(run.engine(), run.engine().time().fixedSteps());
  }
  bench::DriveRun run;
  run.freezeInTheOffer();
  run.frames(1);
  return hookCallsPerFrame(run.engine(), run.engine().time().fixedSteps());
}

std::string floorName(std::size_t calls) { return "Floor/" + std::to_string(calls) + "Calls"; }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::map<std::string, std::size_t> floorOf;
  for (const Figure& f : kFigures) {
    benchmark::RegisterBenchmark(f.name, f.run)->Unit(f.unit);
    floorOf[f.name] = f.floorCalls >= 0 ? static_cast<std::size_t>(f.floorCalls) : countedCalls(f.name);
  }
  std::vector<std::size_t> floors;
  for (const auto& [name, calls] : floorOf)
    if (std::find(floors.begin(), floors.end(), calls) == floors.end()) floors.push_back(calls);
  for (std::size_t calls : floors)
    benchmark::RegisterBenchmark(floorName(calls).c_str(), [calls](benchmark::State& s) {
      BM_Floor(s, calls);
    })->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("FrameMutingAndUnmuting200Sources", BM_FrameMutingAndUnmuting200Sources)
      ->Unit(benchmark::kNanosecond);

  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  std::printf("\n%-46s %12s %8s %12s %7s\n", "frame", "CPU ns", "hooks", "floor ns", "ratio");
  for (const Figure& f : kFigures) {
    const std::size_t calls = floorOf[f.name];
    const double frame = collector.ns(f.name);
    const double floorNs = collector.ns(floorName(calls));
    if (frame < 0 || floorNs < 0) continue;  // left out by --benchmark_filter
    std::printf("%-46s %12.0f %8zu %12.0f %6.2fx   (floor: %zu virtual calls over a snapshot)\n", f.name,
                frame, collector.hooks(f.name), floorNs, frame / floorNs, calls);
  }
  return 0;
}
