// Stored settings when things go wrong: corrupt files, no usable folder, saves that fail.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "platform/store/corrupt_file.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/prefs_table.hpp"
#include "platform/store/sqlite_db.hpp"
#include "prefs_fixture.hpp"

namespace lh {
namespace {

using test::PrefsFixture;
using test::readBytes;
using test::writeBytes;

std::vector<std::filesystem::path> corruptCopiesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  // Eight digits, six digits and an optional counter. The whole name must match, so a moved side
  // file ending in -wal or -shm is not counted as another copy.
  const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  }
  return found;
}

// The connection is local, so it is closed before the caller reads the file's bytes or opens a
// store on it.
void makeDatabase(const std::filesystem::path& file, const char* sql) {
  SqliteDb db(file);
  db.exec(sql);
}

struct CorruptCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> write;
};

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class CorruptFileTest : public PrefsFixture, public testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  GetParam().write(file());
  // Read before the store opens, because opening moves the file away and puts a fresh one at the
  // same path.
  const std::string original = readBytes(file());
  capture_->clear();

  {
    Prefs prefs(file(), log_);
    EXPECT_TRUE(prefs.snapshot().empty());
    prefs.setInt("coins", 5);
    EXPECT_TRUE(prefs.save());
  }

  const auto copies = corruptCopiesIn(dir_.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readBytes(copies[0]), original);
  EXPECT_TRUE(logged("prefs: corrupt file " + file().string() + " moved to " + copies[0].string() +
                     "; starting with defaults"));
  // The capture was cleared just before the store opened, so the first line is the first thing
  // that opening logged.
  EXPECT_EQ(capture_->lines().front().level, LogLevel::Error);

  // The fresh file is a working store.
  capture_->clear();
  // Reopening shows that the saved value reached the new file, and the silent log shows that this
  // file is not taken for corrupt in its turn.
  EXPECT_EQ(Prefs(file(), log_).snapshot(), (PrefsValues{{"coins", 5}}));
  EXPECT_TRUE(capture_->lines().empty());
}

// The cases fail at different depths: bytes that are no database, a database cut short, tables of
// another shape, and the right table holding a value the store cannot use.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptFileTest,
    testing::Values(
        CorruptCase{"garbage",
                    [](const auto& f) { writeBytes(f, std::string(8192, '\x5a') + "not a database"); }},
        CorruptCase{"garbageAfterTheHeader",
                    [](const auto& f) {
                      // The explicit length of 16 keeps the header's closing zero byte, which a
                      // plain C string would drop. With 4080 filler bytes the file is 4096 long
                      // and only its start looks like SQLite.
                      writeBytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'));
                    }},
        CorruptCase{"truncated",
                    [](const auto& f) {
                      {
                        Log quiet;
                        Prefs prefs(f, quiet);
                        for (int i = 0; i < 3000; ++i) prefs.setInt("carpurchased" + std::to_string(i), i);
                      }
                      // The store above is already destroyed, so nothing writes to the file after
                      // the cut. Halving keeps the header but loses the later part of the content.
                      std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
                    }},
        CorruptCase{"otherColumns",
                    [](const auto& f) { makeDatabase(f, "CREATE TABLE prefs(name TEXT, n INT)"); }},
        CorruptCase{"otherTables", [](const auto& f) { makeDatabase(f, "CREATE TABLE scores(points INT)"); }},
        CorruptCase{"textValue",
                    [](const auto& f) {
                      // SQLite keeps text that is not a number as text even in an INTEGER column,
                      // so the insert succeeds and the bad value is met only on reading.
                      makeDatabase(f,
                                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);"
                                   "INSERT INTO prefs VALUES('coins', 'lots')");
                    }},
        CorruptCase{"valueBeyond32Bits",
                    [](const auto& f) {
                      // This is 2 to the power 32: it fits SQLite's 64-bit integers, but cut to 32
                      // bits it would silently read as 0 coins.
                      makeDatabase(f,
                                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);"
                                   "INSERT INTO prefs VALUES('coins', 4294967296)");
                    }}),
    [](const testing::TestParamInfo<CorruptCase>& caseInfo) { return std::string(caseInfo.param.name); });

class PrefsRecoveryTest : public PrefsFixture {};

TEST_F(PrefsRecoveryTest, SideFilesMoveWithTheCorruptFile) {
  writeBytes(file(), std::string(4096, '\x01'));
  writeBytes(file().string() + "-wal", "old log");
  Prefs prefs(file(), log_);

  const auto copies = corruptCopiesIn(dir_.path());
  ASSERT_EQ(copies.size(), 1u);
  // SQLite looks for a log under the database's name plus -wal, so one left behind would sit
  // beside the fresh file as if it belonged to it.
  EXPECT_EQ(readBytes(copies[0].string() + "-wal"), "old log");
  EXPECT_TRUE(prefs.snapshot().empty());
}

// A crash just after the file was created leaves it empty; that is a new store, not a corrupt one,
// but a player who had progress must be able to find out where it went.
TEST_F(PrefsRecoveryTest, EmptyFileIsANewStoreAndSaysSo) {
  writeBytes(file(), "");
  Prefs prefs(file(), log_);
  prefs.setInt("coins", 1);
  EXPECT_TRUE(prefs.save());
  EXPECT_TRUE(corruptCopiesIn(dir_.path()).empty());
  // One line covers both the opening and the save, and it is a warning, where a corrupt file gives
  // an error.
  ASSERT_EQ(capture_->lines().size(), 1u);
  EXPECT_EQ(capture_->lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(capture_->lines()[0].text,
            "prefs: " + file().string() + " is empty (0 bytes); starting with defaults");
  EXPECT_EQ(PrefsTable::readOnly(file()), (PrefsValues{{"coins", 1}}));
}

TEST(CorruptAsideNameTest, AddsACounterWhileTheNameOrASideFileIsTaken) {
  test::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  // One time is used for all the calls, so the stamp in the name stays the same and only the
  // counter can tell the results apart.
  const auto when = std::chrono::system_clock::now();

  const auto first = corruptAsideName(file, when);
  EXPECT_TRUE(
      std::regex_match(first.filename().string(), std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})")));
  EXPECT_EQ(first.parent_path(), dir.path());

  writeBytes(first, "x");
  EXPECT_EQ(corruptAsideName(file, when), first.string() + "-2");
  // The -2 name itself is free, but its -shm side file exists. That is enough to skip it, so the
  // next result ends in -3.
  writeBytes(first.string() + "-2-shm", "x");
  EXPECT_EQ(corruptAsideName(file, when), first.string() + "-3");
}

TEST_F(PrefsRecoveryTest, WithNoUsableFolderItRunsInMemoryAndSaysSoOnce) {
  writeBytes(dir_ / "blocker", "a file where a folder should be");
  // A path below a regular file fails for every user, even root, which permissions alone would not
  // ensure.
  const auto unreachable = dir_ / "blocker" / "prefs.sqlite";

  Prefs prefs(unreachable, log_);
  ASSERT_EQ(capture_->lines().size(), 1u);
  EXPECT_EQ(capture_->lines()[0].text,
            "prefs: cannot open " + unreachable.string() +
                ": Not a directory; running in memory only, progress will not be saved");

  prefs.setInt("coins", 7);
  EXPECT_EQ(prefs.getInt("coins"), 7);
  EXPECT_FALSE(prefs.save());
  // The failed save must not drop the value from memory, nor log a second line.
  EXPECT_EQ(prefs.getInt("coins"), 7);
  EXPECT_EQ(capture_->lines().size(), 1u);
}

// Another process holding the write lock makes a save fail as a full disk would: nothing of it
// reaches the file, and the same changes go through once the lock is gone.
TEST_F(PrefsRecoveryTest, FailedSaveWritesNothingAndIsRetriedByTheNextSave) {
  Prefs prefs(file(), log_);
  prefs.setInt("a", 1);
  prefs.setInt("b", 2);
  ASSERT_TRUE(prefs.save());

  auto other = std::make_unique<SqliteDb>(file());
  // Takes the write lock at once without changing anything, so the store cannot write while
  // readOnly can still read the file.
  other->exec("BEGIN IMMEDIATE");
  prefs.deleteAll();
  prefs.setInt("c", 3);
  EXPECT_FALSE(prefs.save());
  EXPECT_TRUE(logged("prefs: save failed: database is locked"));
  EXPECT_EQ(prefs.snapshot(), (PrefsValues{{"c", 3}}));
  // The old rows are intact although deleteAll came before the save, so the clearing did not reach
  // the file without the new value.
  EXPECT_EQ(PrefsTable::readOnly(file()), (PrefsValues{{"a", 1}, {"b", 2}}));

  // Destroying the connection ends its open transaction and releases the lock.
  other.reset();
  EXPECT_TRUE(prefs.save());
  // Neither a nor b comes back: the retry still carries the earlier deleteAll as well as the new
  // value of c.
  EXPECT_EQ(PrefsTable::readOnly(file()), (PrefsValues{{"c", 3}}));
}

}  // namespace
}  // namespace lh
