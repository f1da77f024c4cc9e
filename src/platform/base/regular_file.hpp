// Reading a file that outside input names: regular files only, opened so that nothing can wait, size-limited.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace lh {

struct RegularFileRead {
  std::string text;   ///< the whole file when `error` is empty
  std::string error;  ///< what is wrong, without the path: "no such file", "a folder, not a file", ...
};

namespace file_detail {

inline std::string errnoText(int code) {
  if (code == ENOENT || code == ENOTDIR) return "no such file";
  if (code == EACCES || code == EPERM) return "permission denied";
  return std::error_code(code, std::generic_category()).message();
}

// Why `info` is not something to read, or empty.
inline std::string kindProblem(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "a folder, not a file";
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  return {};
}

}  // namespace file_detail

/// Reads `path` whole. A FIFO, socket or device is refused before it is opened (opening a FIFO would wait
/// for a writer, and opening some devices acts on them), and again after, in case the path changed in
/// between; a file over `maxBytes` is refused without being read past the limit.
inline RegularFileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  RegularFileRead out;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    out.error = file_detail::errnoText(errno);
    return out;
  }
  if (out.error = file_detail::kindProblem(info); !out.error.empty()) return out;

  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    out.error = file_detail::errnoText(errno);
    return out;
  }
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (::fstat(fd, &info) != 0) {
    out.error = file_detail::errnoText(errno);
  } else if (out.error = file_detail::kindProblem(info); out.error.empty()) {
    if (static_cast<std::size_t>(info.st_size) > maxBytes) out.error = tooLarge;
  }
  // The limit counts what is read too, so a file that grew since fstat is still caught.
  char buffer[64 * 1024];
  while (out.error.empty()) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.error = file_detail::errnoText(errno);
    } else if (n == 0) {
      break;
    } else if (out.text.size() + static_cast<std::size_t>(n) > maxBytes) {
      out.error = tooLarge;
    } else {
      out.text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!out.error.empty()) out.text.clear();
  return out;
}

}  // namespace lh
