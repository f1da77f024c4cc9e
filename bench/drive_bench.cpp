// The drive's frame cost, headless: driving on Bullet, and frozen in the time offer (every audio
// source muted each frame) next to a plain loop doing the same muting and countdown work without the
// runtime; and the resident memory of a ten-minute drive.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game_run.hpp"
#include "platform/audio/audio_registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/number_format.hpp"
#include "platform/ui/widgets.hpp"

namespace {

using bench::DriveRun;
using bench::kFrame;

void BM_DrivingFrameOfTheGameScene(benchmark::State& state) {
  DriveRun run;
  for (int i = 0; i < 120; ++i) run.drive();
  for (auto _ : state) run.drive();
  state.SetLabel("us per frame, truck under the autopilot");
}
BENCHMARK(BM_DrivingFrameOfTheGameScene)->Unit(benchmark::kMicrosecond);

void BM_FrozenTimeOfferFrame(benchmark::State& state) {
  DriveRun run;
  run.freezeInTheOffer();
  for (auto _ : state) run.game.engine().step(kFrame);
  state.counters["sources"] = static_cast<double>(lh::audioSourcesOfActiveObjects(run.game.engine()).size());
  state.SetLabel("us per frame, every source muted each frame");
}
BENCHMARK(BM_FrozenTimeOfferFrame)->Unit(benchmark::kMicrosecond);

// The same work as the frozen offer's frame, without the runtime: the countdown and its "000" text,
// and the mute flag of as many sources as the drive has.
void BM_PlainLoopOfTheOffersWork(benchmark::State& state) {
  DriveRun run;
  const std::size_t sources = lh::audioSourcesOfActiveObjects(run.game.engine()).size();
  std::vector<char> muted(sources, 0);
  float timer = 4.9f;
  std::string text;
  for (auto _ : state) {
    timer -= 0.0f;
    text = lh::formatNumber(std::nearbyint(timer), "000");
    for (char& m : muted) m = 1;
    benchmark::DoNotOptimize(text);
    benchmark::DoNotOptimize(muted.data());
    benchmark::ClobberMemory();
  }
  state.counters["sources"] = static_cast<double>(sources);
  state.SetLabel("us per frame");
}
BENCHMARK(BM_PlainLoopOfTheOffersWork)->Unit(benchmark::kMicrosecond);

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Ten minutes of game time at 60 frames a second: the resident size at minute 1 and minute 10.
void BM_TenMinuteDriveMemory(benchmark::State& state) {
  for (auto _ : state) {
    DriveRun run;
    double minute1 = 0;
    for (int frame = 1; frame <= 10 * 60 * 60; ++frame) {
      run.drive();
      if (frame == 60 * 60) minute1 = residentMegabytes();
    }
    state.counters["rss_minute1_MB"] = minute1;
    state.counters["rss_minute10_MB"] = residentMegabytes();
    state.counters["growth_MB"] = residentMegabytes() - minute1;
  }
}
BENCHMARK(BM_TenMinuteDriveMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
