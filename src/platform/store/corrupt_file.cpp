// Names for corrupt copies and the move that puts them there.
#include "platform/store/corrupt_file.hpp"

#include <ctime>
#include <string>
#include <system_error>

namespace lh {
namespace {

// Finds an unused name for a damaged database file and renames the file there with its side files.
// Both steps walk this suffix list, so a name counts as free only if none of the renames would hit
// an existing entry.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  return std::filesystem::path(file.string() + suffix);
}

bool present(const std::filesystem::path& name) {
  std::error_code error;
  // Links are not followed, so a dangling one also counts as present.
  return std::filesystem::exists(std::filesystem::symlink_status(name, error));
}

bool taken(const std::filesystem::path& name) {
  if (present(name)) return true;
  for (const char* side : kSideSuffixes) {
    if (present(withSuffix(name, side))) return true;
  }
  return false;
}

}  // namespace

std::filesystem::path corruptAsideName(const std::filesystem::path& file,
                                       std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  const std::filesystem::path first = withSuffix(file, std::string(".corrupt-") + stamp);
  std::filesystem::path name = first;
  // Each try extends first, not the previous name, giving "-3" after "-2" rather than "-2-3".
  for (int counter = 2; taken(name); ++counter) name = withSuffix(first, '-' + std::to_string(counter));
  return name;
}

void moveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
  // The main file goes first: if this throws, the side files are still beside it.
  std::filesystem::rename(file, aside);
  for (const char* side : kSideSuffixes) {
    const std::filesystem::path from = withSuffix(file, side);
    if (present(from)) std::filesystem::rename(from, withSuffix(aside, side));
  }
}

}  // namespace lh
