// Kills a process that keeps saving stored settings at random moments and checks the file it leaves.
//
// Each run forks a writer that opens the store and makes save after save, printing "saved N" once save N
// has returned; the run kills it with SIGKILL after a random delay. Then the file must pass SQLite's
// integrity check, open in the store without a complaint, and hold exactly what the last confirmed save
// (or the one after it, when the kill came between a save and its line) wrote.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/engine/log.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/sqlite_db.hpp"

namespace lh {
namespace {

constexpr std::string_view kStepKey = "soak.step";

// The writes of save `n`: a reward, every third save a purchase whose price and unlock must land
// together, deletions, now and then a wipe, and a long key so that some saves span several pages.
template <class Store>
void applyStep(Store& store, std::int32_t n) {
  if (n % 97 == 0) store.deleteAll();
  store.setInt(kStepKey, n);
  store.setInt("coins", store.getInt("coins", 0) + 1000);
  if (n % 3 == 0) {
    store.setInt("coins", store.getInt("coins", 0) - (100 + n % 900));
    store.setInt("truck" + std::to_string(n % 16), 1);
  }
  if (n % 10 == 0) store.deleteKey("truck" + std::to_string(n / 10 % 16));
  store.setInt(std::string(300, 'n') + std::to_string(n % 4), n);
}

// The same writes on a plain map: what the file must hold after save `step`.
struct Model {
  PrefsValues values;
  std::int32_t step = 0;

  std::int32_t getInt(std::string_view key, std::int32_t def) const {
    const auto found = values.find(key);
    return found == values.end() ? def : found->second;
  }
  void setInt(std::string_view key, std::int32_t value) { values.insert_or_assign(std::string(key), value); }
  void deleteKey(std::string_view key) {
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
  }
  void deleteAll() { values.clear(); }
  void advanceTo(std::int32_t target) {
    while (step < target) applyStep(*this, ++step);
  }
};

void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ::_exit(4);
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Saves until killed, from the step the file holds; one "saved N" line on `out` per save that returned.
[[noreturn]] void runWriter(const std::filesystem::path& file, int out) {
  Log log;
  log.addSink(std::make_shared<StderrSink>(LogLevel::Warning));
  Prefs prefs(file, log);
  for (std::int32_t n = prefs.getInt(kStepKey) + 1;; ++n) {
    applyStep(prefs, n);
    if (!prefs.save()) ::_exit(3);
    writeAll(out, "saved " + std::to_string(n) + "\n");
  }
}

struct RunResult {
  std::string output;
  bool killed = false;  ///< false when the writer ended by itself, which it never should
};

RunResult runAndKill(const std::filesystem::path& file, std::chrono::microseconds delay) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    ::close(fds[0]);
    runWriter(file, fds[1]);
  }
  ::close(fds[1]);

  // Read while waiting, so a full pipe never holds the writer up.
  RunResult result;
  const auto deadline = std::chrono::steady_clock::now() + delay;
  bool open = true;
  char buffer[4096];
  for (bool killed = false; open;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - std::chrono::steady_clock::now());
    if (!killed && left.count() <= 0) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
    pollfd wait{fds[0], POLLIN, 0};
    const std::int64_t ns = std::max<std::int64_t>(0, left.count());
    const timespec timeout{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    if (::ppoll(&wait, 1, killed ? nullptr : &timeout, nullptr) <= 0) continue;
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
    if (n == 0) open = false;
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return result;
}

// The last save the writer confirmed, or `previous` when it confirmed none.
std::int32_t lastConfirmed(const std::string& output, std::int32_t previous) {
  std::istringstream lines(output);
  std::string word;
  std::int32_t n = 0;
  while (lines >> word >> n) previous = n;
  return previous;
}

std::string integrityCheck(const std::filesystem::path& file) {
  try {
    SqliteDb db(file);
    SqliteStatement check = db.prepare("PRAGMA integrity_check");
    std::string verdict;
    while (check.step()) verdict += (verdict.empty() ? "" : "; ") + check.text(0);
    return verdict;
  } catch (const SqliteError& e) {
    return e.what();
  }
}

std::size_t differingKeys(const PrefsValues& found, const PrefsValues& expected) {
  std::size_t count = 0;
  for (const auto& [key, value] : expected) {
    const auto it = found.find(key);
    if (it == found.end() || it->second != value) ++count;
  }
  for (const auto& [key, value] : found) count += expected.find(key) == expected.end();
  return count;
}

struct Tally {
  int runs = 0, kills = 0, integrityFailures = 0, openComplaints = 0, aheadOfWriter = 0;
  std::int64_t savesConfirmed = 0, savesLost = 0, valuesLost = 0;

  bool clean() const {
    return kills == runs && integrityFailures == 0 && openComplaints == 0 && aheadOfWriter == 0 &&
           savesLost == 0 && valuesLost == 0;
  }
};

// Checks the file after run `run`, whose writer confirmed save `confirmed`; moves the model on.
void checkAfterKill(const std::filesystem::path& file, int run, std::int32_t confirmed, Model& model,
                    Tally& tally) {
  const std::string where = "run " + std::to_string(run) + ": ";
  if (const std::string verdict = integrityCheck(file); verdict != "ok") {
    ++tally.integrityFailures;
    std::cout << where << "integrity check: " << verdict << "\n";
  }
  Log log;
  auto capture = std::make_shared<CaptureSink>();
  log.addSink(capture);
  PrefsValues found;
  {
    Prefs prefs(file, log);
    found = prefs.snapshot();
  }
  for (const LogLine& line : capture->lines()) {
    // A kill on the first launch can come after SQLite made the file and before it wrote a byte.
    if (confirmed == 0 && found.empty() && line.text.find("is empty (0 bytes)") != std::string::npos)
      continue;
    ++tally.openComplaints;
    std::cout << where << "opening logged: " << line.text << "\n";
  }

  const std::int32_t stored = found.count(kStepKey) ? found.at(std::string(kStepKey)) : 0;
  if (stored < confirmed) {
    tally.savesLost += confirmed - stored;
    std::cout << where << "saves " << stored + 1 << " to " << confirmed << " were confirmed and are gone\n";
  } else if (stored > confirmed + 1) {
    ++tally.aheadOfWriter;
    std::cout << where << "the file holds save " << stored << ", beyond confirmed save " << confirmed << "\n";
  }
  model.advanceTo(std::max(stored, confirmed));
  if (const std::size_t lost = differingKeys(found, model.values); lost > 0) {
    tally.valuesLost += static_cast<std::int64_t>(lost);
    std::cout << where << lost << " values differ from save " << model.step << "\n";
  }
  // Go on from what the file holds, so one loss is not counted again at every later run.
  if (found != model.values || model.step != stored) {
    model.values = found;
    model.step = stored;
  }
}

}  // namespace
}  // namespace lh

int main(int argc, char** argv) {
  int runs = 1000;
  int maxDelayMs = 40;
  std::uint32_t seed = std::random_device{}();
  std::filesystem::path dir;
  CLI::App app{"Kills a process that saves stored settings at random moments and checks what it leaves."};
  app.add_option("--runs", runs, "writer processes to start and kill")->check(CLI::PositiveNumber);
  app.add_option("--max-delay-ms", maxDelayMs, "longest wait before a kill")->check(CLI::PositiveNumber);
  app.add_option("--seed", seed, "seed of the kill delays");
  app.add_option("--dir", dir, "folder for the store file (a fresh temp folder by default)");
  CLI11_PARSE(app, argc, argv);

  const bool ownDir = dir.empty();
  if (ownDir) {
    dir = std::filesystem::temp_directory_path() /
          ("longhaul-soak-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
  }
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "prefs.sqlite";
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");

  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, maxDelayMs * 1000);
  lh::Model model;
  lh::Tally tally;
  std::int32_t confirmed = 0;
  for (int run = 1; run <= runs; ++run) {
    const lh::RunResult result = lh::runAndKill(file, std::chrono::microseconds(delayUs(random)));
    ++tally.runs;
    if (result.killed) {
      ++tally.kills;
    } else {
      std::cout << "run " << run << ": the writer stopped before the kill\n";
    }
    const std::int32_t before = confirmed;
    confirmed = lh::lastConfirmed(result.output, confirmed);
    tally.savesConfirmed += confirmed - before;
    lh::checkAfterKill(file, run, confirmed, model, tally);
    confirmed = model.step;
  }

  std::cout << "soak-store: " << tally.runs << " runs, " << tally.kills << " kills, " << tally.savesConfirmed
            << " saves confirmed, " << tally.savesLost << " saves lost, " << tally.valuesLost
            << " values lost, " << tally.integrityFailures << " integrity failures, " << tally.openComplaints
            << " complaints on opening (seed " << seed << ")\n";
  if (ownDir && tally.clean()) std::filesystem::remove_all(dir);
  if (!tally.clean()) std::cout << "soak-store: the file is kept in " << dir << "\n";
  return tally.clean() ? 0 : 1;
}
