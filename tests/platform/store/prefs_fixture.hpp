// Shared by the stored-settings tests: a temp folder, a captured log and file helpers.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/log.hpp"
#include "platform/store/prefs.hpp"
#include "support/temp_dir.hpp"

namespace lh::test {

class PrefsFixture : public testing::Test {
 protected:
  PrefsFixture() { log_.addSink(capture_); }

  std::filesystem::path file() const { return dir_ / "prefs.sqlite"; }

  /// Whether some log line contains `part`.
  bool logged(std::string_view part) const {
    for (const LogLine& line : capture_->lines()) {
      if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  TempDir dir_;
  Log log_;
  std::shared_ptr<CaptureSink> capture_ = std::make_shared<CaptureSink>();
};

inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A player's progress, as the files below hold it.
inline const PrefsValues kProgress = {{"coinsReward", 19000}, {"carpurchased3", 1}, {"car", 3}};

inline void saveProgress(const std::filesystem::path& file) {
  Log quiet;
  Prefs prefs(file, quiet);
  for (const auto& [key, value] : kProgress) prefs.setInt(key, value);
  ASSERT_TRUE(prefs.save());
}

/// What a kill leaves behind: the last save only in the write-ahead log, with its shared-memory file.
inline void saveProgressThenDie(const std::filesystem::path& file) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log quiet;
    Prefs prefs(file, quiet);
    for (const auto& [key, value] : kProgress) prefs.setInt(key, value);
    if (!prefs.save()) _exit(1);
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
}

}  // namespace lh::test
