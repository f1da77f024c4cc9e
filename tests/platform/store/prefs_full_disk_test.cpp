// Stored settings on a disk with no room left: read at once, saved once there is room again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <regex>
#include <string>

#include "platform/store/prefs.hpp"
#include "platform/store/prefs_table.hpp"
#include "prefs_fixture.hpp"
#include "support/small_disk.hpp"

namespace lh {
namespace {

namespace fs = std::filesystem;

struct FullDiskCase {
  const char* name;
  /// Leaves the player's progress at the path.
  std::function<void(const fs::path& file)> make;
  /// The line logged at opening, "<file>" standing for the path; empty: none.
  std::string said;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

class PrefsFullDiskTest : public test::PrefsFixture, public testing::WithParamInterface<FullDiskCase> {};

TEST_P(PrefsFullDiskTest, ProgressIsKeptForTheRunAndSavedOnceThereIsRoom) {
  const fs::path seed = dir_ / "seed";
  const fs::path disk = dir_ / "disk";
  fs::create_directories(seed);
  fs::create_directories(disk);
  GetParam().make(seed / "prefs.sqlite");

  std::string whyNot;
  const bool ran = test::inChildWithSmallDisk(
      disk,
      [&] {
        for (const auto& entry : fs::directory_iterator(seed))
          fs::copy(entry.path(), disk / entry.path().filename());
        const fs::path file = disk / "prefs.sqlite";
        test::fillDisk(disk / "filler");

        auto prefs = std::make_unique<Prefs>(file, log_);
        EXPECT_EQ(prefs->snapshot(), test::kProgress);
        const std::string said = std::regex_replace(GetParam().said, std::regex("<file>"), file.string());
        ASSERT_EQ(capture_->lines().size(), said.empty() ? 0u : 1u);
        if (!said.empty()) {
          EXPECT_EQ(capture_->lines()[0].text, said);
        }

        prefs->setInt("coinsReward", 18000);
        EXPECT_FALSE(prefs->save());

        fs::remove(disk / "filler");
        EXPECT_TRUE(prefs->save());
        prefs.reset();
        PrefsValues expected = test::kProgress;
        expected["coinsReward"] = 18000;
        EXPECT_EQ(PrefsTable::readOnly(file), expected);
      },
      whyNot);
  if (!ran) GTEST_SKIP() << "no small file system can be made on this machine: " << whyNot;
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsFullDiskTest,
                         testing::Values(
                             // Opening for writing needs room for the log's shared-memory file.
                             FullDiskCase{"savedFile", test::saveProgress,
                                          "prefs: cannot write <file> (disk I/O error: No space left on "
                                          "device); progress is loaded but cannot be saved until the file "
                                          "can be written"},
                             // A kill left the log and its shared-memory file: the file opens, saves fail.
                             FullDiskCase{"lastSavesInTheLog", test::saveProgressThenDie, ""}),
                         [](const testing::TestParamInfo<FullDiskCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace lh
