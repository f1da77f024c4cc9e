// The data folder chosen from the environment, and the settings file created inside it.
#include "platform/store/data_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "prefs_fixture.hpp"

namespace lh {
namespace {

// Sets or unsets one variable for the life of the guard.
class EnvGuard {
 public:
  // Stores only the pointer, so the name must outlive the guard. With nullopt the variable is
  // unset; with an empty string it stays set but empty.
  EnvGuard(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied before the change, since setenv may invalidate the pointer getenv returned. A null
    // result leaves old_ empty, so the destructor unsets the variable again.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~EnvGuard() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct DirCase {
  const char* name;
  std::optional<std::string> xdgDataHome;
  std::string expected;
};

void PrintTo(const DirCase& c, std::ostream* os) { *os << c.name; }

class DefaultDataDirTest : public testing::TestWithParam<DirCase> {};

TEST_P(DefaultDataDirTest, FollowsXdgThenHome) {
  EnvGuard home("HOME", "/home/driver");
  EnvGuard xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
  EXPECT_EQ(defaultDataDir(), std::filesystem::path(GetParam().expected));
}

// Only an absolute XDG_DATA_HOME is used, with longhaul appended. Empty, unset and relative values
// all fall back to .local/share under the HOME the test sets.
INSTANTIATE_TEST_SUITE_P(
    Environment, DefaultDataDirTest,
    testing::Values(DirCase{"xdg", "/srv/data", "/srv/data/longhaul"},
                    DirCase{"xdgEmpty", "", "/home/driver/.local/share/longhaul"},
                    DirCase{"xdgUnset", std::nullopt, "/home/driver/.local/share/longhaul"},
                    DirCase{"xdgRelative", "data", "/home/driver/.local/share/longhaul"}),
    [](const testing::TestParamInfo<DirCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(DefaultDataDirTest, WithoutHomeUsesTheAccountsHomeFolder) {
  EnvGuard home("HOME", std::nullopt);
  EnvGuard xdg("XDG_DATA_HOME", std::nullopt);
  const auto dir = defaultDataDir();
  // The home folder depends on the account running the test, so only the shape of the path is
  // checked.
  EXPECT_TRUE(dir.is_absolute());
  EXPECT_EQ(dir.filename(), "longhaul");
}

TEST(PrefsFileInTest, CreatesMissingFoldersAndNamesTheFile) {
  test::TempDir dir;
  const auto data = dir / "a" / "b" / "longhaul";
  EXPECT_EQ(prefsFileIn(data), data / "prefs.sqlite");
  EXPECT_TRUE(std::filesystem::is_directory(data));
  // The second call finds the folder already there and must still succeed with the same path.
  EXPECT_EQ(prefsFileIn(data), data / "prefs.sqlite");
}

TEST(PrefsFileInTest, ThrowsNamingAFolderThatCannotBeMade) {
  test::TempDir dir;
  test::writeBytes(dir / "blocker", "a file where a folder should be");
  // The first path is itself a file and the second has a file as its parent, so neither can become
  // a folder, whatever the user's permissions.
  for (const auto& data : {dir / "blocker", dir / "blocker" / "longhaul"}) {
    try {
      prefsFileIn(data);
      // Without this, a call that returned normally would pass unnoticed.
      ADD_FAILURE() << "no error for " << data;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("cannot create data folder " + data.string()), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace lh
