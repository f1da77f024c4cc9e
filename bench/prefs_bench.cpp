// Cost of a save of the stored settings: one changed key (the mailbox case) and a thousand.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/store/prefs.hpp"

namespace {

// A temp folder for one benchmark, removed with its files.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longhaul-bench-XXXXXX").string();
    // mkdtemp writes the generated name over the X's in the buffer, so pattern holds the real
    // folder path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp folder");
    path_ = pattern;
  }
  ~BenchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, while the other object may still be using
  // it.
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

  std::filesystem::path file() const { return path_ / "prefs.sqlite"; }

 private:
  std::filesystem::path path_;
};

void saveChangedKeys(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("carpurchased" + std::to_string(i));

  // Declared before prefs so that it is destroyed after it: the folder goes only once the store is
  // gone.
  BenchDir dir;
  lh::Log log;
  lh::Prefs prefs(dir.file(), log);
  std::int32_t value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new value each round makes every key differ from what the previous save stored; setting
    // the keys is left out of the timing.
    ++value;
    for (const auto& key : keys) prefs.setInt(key, value);
    state.ResumeTiming();
    if (!prefs.save()) {
      state.SkipWithError("save failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(saveChangedKeys)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
