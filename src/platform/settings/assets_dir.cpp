// The program's own folder first, so that an installed or copied game never reads a source tree.
#include "platform/settings/assets_dir.hpp"

#include <system_error>

#include "platform/settings/settings.hpp"

namespace lh {

// Builds an ordered list of candidate folders and picks the first with a regular settings.json;
// its filesystem calls report errors instead of throwing, so a folder that cannot be examined is
// passed over.
std::filesystem::path firstAssetsDir(const std::vector<std::filesystem::path>& candidates) {
  std::error_code error;
  for (const auto& dir : candidates)
    if (std::filesystem::is_regular_file(dir / "settings.json", error)) return dir;
  return candidates.empty() ? std::filesystem::path("assets") : candidates.back();
}

std::vector<std::filesystem::path> assetsDirCandidates() {
  std::vector<std::filesystem::path> candidates;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // A program at /opt/g/bin/app gives /opt/g/bin/assets, then /opt/g/share/longhaul/assets; when
  // the link cannot be read, only the two compiled-in folders remain.
  if (!error) {
    const std::filesystem::path folder = program.parent_path();
    candidates.push_back(folder / "assets");
    candidates.push_back(folder.parent_path() / "share" / "longhaul" / "assets");
  }
  candidates.emplace_back(LONGHAUL_SOURCE_ASSETS_DIR);
  candidates.emplace_back(LONGHAUL_INSTALLED_ASSETS_DIR);
  return candidates;
}

std::filesystem::path defaultAssetsDir() { return firstAssetsDir(assetsDirCandidates()); }

}  // namespace lh
