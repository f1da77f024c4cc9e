// Stored settings: reads with defaults, writes, deletes, and what survives a reopen or a kill.
#include "platform/store/prefs.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "prefs_fixture.hpp"

namespace lh {
namespace {

using test::PrefsFixture;

// Runs Prefs against a real file. Most tests change one object, let its scope end, then open
// another on the same path and compare snapshot() with the expected map. Those scopes matter: a
// file admits one live object at a time, and destroying an object writes out changes that were
// never saved. Many tests finish by requiring capture_ to hold no lines, so an operation that
// works but logs a complaint still fails.
class PrefsTest : public PrefsFixture {};

TEST_F(PrefsTest, ReadsWritesAndDeletesInMemory) {
  Prefs prefs(file(), log_);
  EXPECT_EQ(prefs.getInt("coinsReward"), 0);
  EXPECT_EQ(prefs.getInt("coinsReward", 20000), 20000);
  // Reading with a default must not store it: after the 20000 fallback the key is still absent.
  EXPECT_FALSE(prefs.hasKey("coinsReward"));

  prefs.setInt("coinsReward", 1000);
  prefs.setInt("car", 3);
  EXPECT_EQ(prefs.getInt("coinsReward"), 1000);
  EXPECT_EQ(prefs.getInt("coinsReward", 20000), 1000);
  EXPECT_TRUE(prefs.hasKey("coinsReward"));

  // A stored 0 is present, unlike an absent key.
  prefs.setInt("firstTime", 0);
  EXPECT_TRUE(prefs.hasKey("firstTime"));
  EXPECT_EQ(prefs.getInt("firstTime", 7), 0);

  prefs.deleteKey("coinsReward");
  // Deleting an absent key is a quiet no-op, as the empty log at the end confirms.
  prefs.deleteKey("neverWritten");
  EXPECT_FALSE(prefs.hasKey("coinsReward"));
  EXPECT_EQ(prefs.getInt("coinsReward", 20000), 20000);
  EXPECT_EQ(prefs.snapshot(), (PrefsValues{{"car", 3}, {"firstTime", 0}}));

  prefs.deleteAll();
  EXPECT_TRUE(prefs.snapshot().empty());
  EXPECT_EQ(prefs.getInt("car", 5), 5);
  EXPECT_TRUE(capture_->lines().empty());
}

TEST_F(PrefsTest, KeysAndValuesSurviveAReopenExactly) {
  // Three keys differ only in case, so a case-insensitive column would merge them. The quoted key
  // would break SQL built by joining strings. The explicit length 10 (3 + 1 + 6) keeps the bytes
  // after the NUL, which a plain C string would drop.
  const PrefsValues stored = {
      {"coins", std::numeric_limits<std::int32_t>::max()},
      {"Coins", std::numeric_limits<std::int32_t>::min()},
      {"COINS", -1},
      {"", 1},
      {"carpurchased15", 0},
      {"x'); DROP TABLE prefs; --", 2},
      {"münze 金币", 3},
      {std::string("nul\0inside", 10), 4},
  };
  {
    Prefs prefs(file(), log_);
    for (const auto& [key, value] : stored) prefs.setInt(key, value);
    ASSERT_TRUE(prefs.save());
  }
  Prefs reopened(file(), log_);
  EXPECT_EQ(reopened.snapshot(), stored);
  EXPECT_EQ(reopened.getInt("coins"), std::numeric_limits<std::int32_t>::max());
  EXPECT_FALSE(reopened.hasKey("cOiNs"));
  // A key cut at its NUL would turn up here as "nul".
  EXPECT_FALSE(reopened.hasKey("nul"));
  EXPECT_TRUE(capture_->lines().empty());
}

// Names that SQLite would read as a URI or as an in-memory database are plain files here.
TEST_F(PrefsTest, RelativePathsAreAlwaysFiles) {
  // The working directory belongs to the whole process, so it is put back at the end. The loop
  // uses EXPECT, not ASSERT, so a failed check still reaches that line.
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  for (const char* name : {":memory:", "file:prefs.sqlite?mode=memory"}) {
    {
      Prefs prefs(name, log_);
      prefs.setInt("coins", 9);
      EXPECT_TRUE(prefs.save()) << name;
    }
    // A memory database would vanish with its object, so the file on disk and the 9 read by a new
    // object together show that the name was taken as a path.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / name)) << name;
    EXPECT_EQ(Prefs(name, log_).getInt("coins"), 9) << name;
  }
  std::filesystem::current_path(before);
  EXPECT_TRUE(capture_->lines().empty());
}

struct SaveCase {
  const char* name;
  std::function<void(Prefs&)> change;
  PrefsValues expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SaveCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class PrefsSaveTest : public PrefsFixture, public testing::WithParamInterface<SaveCase> {};

// Every case starts from a file holding {a=1, b=2}, changes it, saves and reopens.
TEST_P(PrefsSaveTest, ReopenSeesTheSavedChanges) {
  {
    Prefs prefs(file(), log_);
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    ASSERT_TRUE(prefs.save());
  }
  {
    // A fresh object makes the change act on values loaded from the file, not on writes still
    // pending from the setup.
    Prefs prefs(file(), log_);
    GetParam().change(prefs);
    ASSERT_TRUE(prefs.save());
    // Comparing before the close as well tells a wrong in-memory state from a wrong save.
    EXPECT_EQ(prefs.snapshot(), GetParam().expected);
  }
  EXPECT_EQ(Prefs(file(), log_).snapshot(), GetParam().expected);
  EXPECT_TRUE(capture_->lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PrefsSaveTest,
    testing::Values(SaveCase{"nothing", [](Prefs&) {}, {{"a", 1}, {"b", 2}}},
                    SaveCase{"overwrite", [](Prefs& p) { p.setInt("a", 10); }, {{"a", 10}, {"b", 2}}},
                    SaveCase{"deleteSaved", [](Prefs& p) { p.deleteKey("a"); }, {{"b", 2}}},
                    SaveCase{"deleteThenWriteBack",
                             [](Prefs& p) {
                               // The value written back equals the one in the file, so a save that
                               // skips it as unchanged but still applies the delete would lose the
                               // row.
                               p.deleteKey("a");
                               p.setInt("a", 1);
                             },
                             {{"a", 1}, {"b", 2}}},
                    SaveCase{"writeThenDelete",
                             [](Prefs& p) {
                               // The file never held c, so the delete has to cancel a pending
                               // write.
                               p.setInt("c", 3);
                               p.deleteKey("c");
                             },
                             {{"a", 1}, {"b", 2}}},
                    SaveCase{"wipe", [](Prefs& p) { p.deleteAll(); }, {}},
                    SaveCase{"wipeThenWrite",
                             [](Prefs& p) {
                               // The wipe must reach the file ahead of the later writes: a goes,
                               // while b=5 and c=6 stay.
                               p.deleteAll();
                               p.setInt("b", 5);
                               p.setInt("c", 6);
                             },
                             {{"b", 5}, {"c", 6}}},
                    SaveCase{"writeThenWipe",
                             [](Prefs& p) {
                               // Here the wipe comes last and must also drop the pending c.
                               p.setInt("c", 3);
                               p.deleteAll();
                             },
                             {}}),
    [](const testing::TestParamInfo<SaveCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PrefsTest, OrderlyQuitSavesPendingChanges) {
  {
    Prefs prefs(file(), log_);
    // No save() follows, so the 4 can reach the file only through the destructor at the end of
    // this scope.
    prefs.setInt("loginscore", 4);
  }
  EXPECT_EQ(Prefs(file(), log_).getInt("loginscore"), 4);
}

// A child process saves A, writes B without saving and is killed; only A may survive.
TEST_F(PrefsTest, KillKeepsTheLastSaveAndLosesTheRest) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log quiet;
    Prefs prefs(file(), quiet);
    prefs.setInt("A", 1);
    // _exit skips the exit handlers and stdio flushing inherited from the test process. Status 1
    // means the save failed, 2 that the signal did not end the child.
    if (!prefs.save()) _exit(1);
    prefs.setInt("B", 2);
    // SIGKILL cannot be caught, so no destructor runs and B has no chance to be written.
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  // The child must be gone before the parent opens the file, or its store would still hold it.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  Prefs reopened(file(), log_);
  EXPECT_EQ(reopened.snapshot(), (PrefsValues{{"A", 1}}));
  EXPECT_TRUE(capture_->lines().empty());
}

// Two store objects on one file would each save over what the other saved; the second is refused
// before it reads anything, and the file is free again once the first is gone.
TEST_F(PrefsTest, OneStoreObjectAtATimeOwnsTheFile) {
  // Held by pointer so that the test can destroy it midway and free the file.
  auto first = std::make_unique<Prefs>(file(), log_);
  first->setInt("coinsReward", 19000);
  try {
    Prefs second(file(), log_);
    ADD_FAILURE() << "a second store object opened a file that is in use";
  } catch (const StoreInUse& e) {
    EXPECT_EQ(std::string(e.what()), "another copy holds " + file().string() + ".lock");
  }
  // The refused open must leave the first object working: it can still take a write and save both
  // values.
  first->setInt("carpurchased3", 1);
  EXPECT_TRUE(first->save());
  first.reset();

  Prefs next(file(), log_);
  EXPECT_EQ(next.snapshot(), (PrefsValues{{"carpurchased3", 1}, {"coinsReward", 19000}}));
  EXPECT_TRUE(capture_->lines().empty());
}

}  // namespace
}  // namespace lh
