// The data folder from the environment, and the settings file inside it.
#include "platform/store/data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace lh {
namespace {

std::filesystem::path homeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // Services and some launchers start programs without HOME.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    return found->pw_dir;
  }
  throw std::runtime_error("no home folder: HOME is not set and the account has none");
}

}  // namespace

std::filesystem::path defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "longhaul";
  return homeDir() / ".local" / "share" / "longhaul";
}

std::filesystem::path prefsFileIn(const std::filesystem::path& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (!error && !std::filesystem::is_directory(dataDir, error)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error)
    throw std::runtime_error("cannot create data folder " + dataDir.string() + ": " + error.message());
  return dataDir / "prefs.sqlite";
}

}  // namespace lh
