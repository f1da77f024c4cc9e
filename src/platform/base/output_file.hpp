// Checking, before a run, a path the user named for the program's output.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace lh {

/// A file the program reads or writes, and how a message names it.
struct NamedFile {
  std::string what;  ///< "the stored settings", "the settings file", ...
  std::filesystem::path path;
};

/// Why `file` cannot take output the program writes whole, or empty: "it is a folder", "it is not a regular
/// file" (a FIFO, a device or a socket: writing one waits for a reader or acts on it), or "it is the
/// settings file" when it is one of `taken`. Compared by identity (the same device and inode, symbolic
/// links followed), and by the resolved path for files not there yet.
inline std::string outputFileProblem(const std::filesystem::path& file, const std::vector<NamedFile>& taken) {
  namespace fs = std::filesystem;
  struct stat info {};
  const bool exists = ::stat(file.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return "it is a folder";
  if (exists && !S_ISREG(info.st_mode)) return "it is not a regular file";
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(fs::absolute(file, ec), ec);
  for (const NamedFile& other : taken) {
    if (other.path.empty()) continue;
    struct stat otherInfo {};
    bool same = false;
    if (exists && ::stat(other.path.c_str(), &otherInfo) == 0) {
      same = otherInfo.st_dev == info.st_dev && otherInfo.st_ino == info.st_ino;
    } else {
      std::error_code otherEc;
      same = !ec && fs::weakly_canonical(fs::absolute(other.path, otherEc), otherEc) == resolved && !otherEc;
    }
    if (same) return "it is " + other.what;
  }
  return {};
}

}  // namespace lh
