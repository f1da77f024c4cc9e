// Where the assets are found: the first candidate holding a settings file, the program's folder first.
#include "platform/settings/assets_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.hpp"

namespace lh {
namespace {

// Checks the two halves of the search: firstAssetsDir picks from a list of folders, and
// assetsDirCandidates supplies that list in order. The folders are real ones in a temporary
// directory, because the choice depends on finding a regular settings.json and not just the name.
TEST(AssetsDir, TheFirstFolderHoldingASettingsFileWins) {
  test::TempDir dir;
  for (const char* name : {"empty", "decoy/settings.json", "installed", "source"})
    std::filesystem::create_directories(dir / name);
  std::ofstream(dir / "installed" / "settings.json") << "{}";
  std::ofstream(dir / "source" / "settings.json") << "{}";
  EXPECT_EQ(firstAssetsDir({dir / "empty", dir / "decoy", dir / "installed", dir / "source"}),
            dir / "installed")
      << "a folder named settings.json is no settings file";
  EXPECT_EQ(firstAssetsDir({dir / "empty", dir / "missing"}), dir / "missing") << "none: the last one tried";
}

TEST(AssetsDir, AnInstalledCopyLooksBesideItselfBeforeAnySourceTree) {
  // On Linux this link leads to the running program, here the test binary itself.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  const std::vector<std::filesystem::path> candidates = assetsDirCandidates();
  // Stops the test before the indexing below if the list is short.
  ASSERT_GE(candidates.size(), 4u);
  EXPECT_EQ(candidates[0], program.parent_path() / "assets");
  EXPECT_EQ(candidates[1], program.parent_path().parent_path() / "share" / "longhaul" / "assets");
}

}  // namespace
}  // namespace lh
