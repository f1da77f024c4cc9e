// Shared by the stored-settings tests: a temp folder, a captured log and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/log.hpp"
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

}  // namespace lh::test
