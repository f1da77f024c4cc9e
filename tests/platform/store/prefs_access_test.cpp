// Stored settings the game may not write or read: special files, permissions, read-only folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "platform/store/prefs.hpp"
#include "prefs_fixture.hpp"
#include "support/unprivileged.hpp"

namespace lh {
namespace {

using test::kProgress;
using test::readBytes;
using test::saveProgress;
using test::saveProgressThenDie;
using test::writeBytes;
namespace fs = std::filesystem;

/// Every entry of a folder: regular files by their bytes, anything else by its type.
std::map<std::string, std::string> listing(const fs::path& dir) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const auto type = fs::symlink_status(entry.path()).type();
    found[entry.path().filename().string()] =
        type == fs::file_type::regular ? readBytes(entry.path()) : "<type " + std::to_string(int(type)) + ">";
  }
  return found;
}

struct AccessCase {
  const char* name;
  /// Puts something at the store's path (the folder is writable while it runs).
  std::function<void(const fs::path& file)> make;
  int folderMode;
  int fileMode;  ///< -1: left as made
  PrefsValues expected;
  /// Part of the one line the store logs; "<file>" and "<dir>" stand for the paths.
  std::string said;
};

void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.name; }

std::string withPaths(std::string text, const fs::path& file) {
  for (const auto& [mark, path] : {std::pair{"<file>", file}, std::pair{"<dir>", file.parent_path()}}) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
      text.replace(at, std::string(mark).size(), path.string());
  }
  return text;
}

class PrefsAccessTest : public testing::TestWithParam<AccessCase> {
 protected:
  PrefsAccessTest() {
    // The child may be "nobody": it must be able to reach the data folder.
    fs::permissions(dir_.path(), fs::perms(0755));
    fs::create_directory(data());
  }
  ~PrefsAccessTest() override {
    // Let the temp folder go, whoever runs the tests.
    fs::permissions(data(), fs::perms(0755));
    if (fs::is_regular_file(file())) fs::permissions(file(), fs::perms(0644));
  }
  fs::path data() const { return dir_ / "data"; }
  fs::path file() const { return data() / "prefs.sqlite"; }

  test::TempDir dir_;
};

// Whatever stops the store from writing, the player keeps what can be read for this run, hears
// once that it will not be saved, and finds the folder exactly as it was.
TEST_P(PrefsAccessTest, KeepsWhatItCanReadForTheRunAndLeavesTheFolderAsItWas) {
  const AccessCase& c = GetParam();
  c.make(file());
  if (c.fileMode >= 0) fs::permissions(file(), fs::perms(c.fileMode));
  fs::permissions(data(), fs::perms(c.folderMode));
  const auto before = listing(data());

  test::inUnprivilegedChild([&] {
    Log log;
    auto capture = std::make_shared<CaptureSink>();
    log.addSink(capture);
    {
      Prefs prefs(file(), log);
      EXPECT_EQ(prefs.snapshot(), c.expected);
      ASSERT_EQ(capture->lines().size(), 1u);
      const std::string line = capture->lines()[0].text;
      EXPECT_NE(line.find(withPaths(c.said, file())), std::string::npos) << line;
      EXPECT_NE(line.find("will not be saved"), std::string::npos) << line;

      prefs.setInt("coinsReward", 18000);
      EXPECT_EQ(prefs.getInt("coinsReward"), 18000);
      EXPECT_FALSE(prefs.save());
    }
    EXPECT_EQ(capture->lines().size(), 1u) << "saves that cannot happen are not logged again";
  });
  EXPECT_EQ(listing(data()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsAccessTest,
    testing::Values(
        AccessCase{"fifo",
                   [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0666), 0); },
                   0777,
                   -1,
                   {},
                   "prefs: <file> is a FIFO, not a regular file; not read"},
        AccessCase{"folder",
                   [](const fs::path& f) { fs::create_directory(f); },
                   0777,
                   -1,
                   {},
                   "prefs: <file> is a folder, not a regular file; not read"},
        AccessCase{"unreadableFile",
                   saveProgress,
                   0777,
                   0000,
                   {},
                   "prefs: cannot read <file>: Permission denied; left as it is; running in memory only"},
        AccessCase{"readOnlyFolder", saveProgress, 0555, 0666, kProgress,
                   "prefs: <file> is read-only (the folder <dir> cannot be written: Permission denied); "
                   "progress is loaded but will not be saved"},
        AccessCase{"readOnlyFile", saveProgress, 0777, 0444, kProgress,
                   "prefs: <file> is read-only (the file cannot be written: Permission denied)"},
        AccessCase{"lockFileIsAFolder",
                   [](const fs::path& f) {
                     saveProgress(f);
                     fs::remove(f.string() + ".lock");
                     fs::create_directory(f.string() + ".lock");
                   },
                   0777, 0666, kProgress,
                   "prefs: <file> is read-only (cannot lock <file>.lock: not a regular file); progress is "
                   "loaded but will not be saved"},
        AccessCase{"readOnlyFolderAfterAKill", saveProgressThenDie, 0555, 0666, kProgress,
                   "prefs: <file> is read-only"},
        AccessCase{"corruptInAReadOnlyFolder",
                   [](const fs::path& f) { writeBytes(f, std::string(4096, 'x')); },
                   0555,
                   0666,
                   {},
                   "prefs: corrupt file <file> left as it is (file is not a database; the folder <dir> "
                   "cannot be written: Permission denied); running in memory only"},
        AccessCase{"absentInAReadOnlyFolder",
                   [](const fs::path&) {},
                   0555,
                   -1,
                   {},
                   "prefs: cannot create <file>: the folder <dir> cannot be written: Permission denied"}),
    [](const testing::TestParamInfo<AccessCase>& row) { return std::string(row.param.name); });

// A read-only store is opened through an SQLite URI; no byte of the path may act as part of one.
TEST(PrefsReadOnlyPathTest, AFolderNameThatLooksLikeAUriIsJustAFolder) {
  test::TempDir dir;
  fs::permissions(dir.path(), fs::perms(0755));
  const fs::path folder = dir / "a?mode=rwc&vfs=unix#%41 b";
  fs::create_directory(folder);
  const fs::path file = folder / "prefs.sqlite";
  saveProgress(file);
  fs::permissions(file, fs::perms(0444));
  const auto before = listing(dir.path());

  const auto filesBefore = listing(folder);

  test::inUnprivilegedChild([&] {
    Log log;
    EXPECT_EQ(Prefs(file, log).snapshot(), kProgress);
  });
  EXPECT_EQ(listing(dir.path()), before);
  EXPECT_EQ(listing(folder), filesBefore);
}

}  // namespace
}  // namespace lh
