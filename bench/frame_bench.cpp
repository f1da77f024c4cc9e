// One frame of busy scenes: 1,000 behaviours with empty hooks; 200 audio sources muted and unmuted.
#include <benchmark/benchmark.h>

#include "platform/audio/audio_registry.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"

namespace {

struct Empty : lh::Behaviour {};

struct MuteAll : lh::Behaviour {
  void update() override {
    lh::setAllAudioMuted(engine(), true);
    lh::setAllAudioMuted(engine(), false);
  }
};

void BM_FrameOf1000EmptyBehaviours(benchmark::State& state) {
  lh::Engine engine;
  engine.build([&] {
    for (int i = 0; i < 1000; ++i) engine.createObject("B" + std::to_string(i)).addComponent<Empty>();
  });
  engine.step(1.0 / 60);
  for (auto _ : state) engine.step(1.0 / 60);
  state.SetLabel("ns per frame");
}
BENCHMARK(BM_FrameOf1000EmptyBehaviours)->Unit(benchmark::kNanosecond);

void BM_FrameMutingAndUnmuting200Sources(benchmark::State& state) {
  lh::Engine engine;
  engine.build([&] {
    for (int i = 0; i < 200; ++i)
      engine.createObject("S" + std::to_string(i)).addComponent<lh::AudioSource>();
    engine.createObject("Muter").addComponent<MuteAll>();
  });
  engine.step(1.0 / 60);
  for (auto _ : state) engine.step(1.0 / 60);
  state.SetLabel("ns per frame");
}
BENCHMARK(BM_FrameMutingAndUnmuting200Sources)->Unit(benchmark::kNanosecond);

}  // namespace
