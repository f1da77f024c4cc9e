// Writing a file that the program makes whole (a recording, a report): all of it or nothing, and never a
// half-written copy in place of a good one.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace lh {

/// Writes `text` to `file` through a new file beside it (".NAME.tmp-PID"), flushed to the disk and then
/// renamed over `file`, so that a full disk, a file size limit or a kill leaves whatever was at `file`
/// as it was. A symbolic link is followed: its target is replaced. Returns why it could not be written
/// ("No space left on device"), or empty.
inline std::string replaceFile(const std::filesystem::path& file, std::string_view text) {
  namespace fs = std::filesystem;
  fs::path target = file;
  std::error_code ec;
  if (fs::is_symlink(file, ec)) {
    if (fs::path resolved = fs::canonical(file, ec); !ec) target = resolved;
  }
  const fs::path temp =
      target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()));
  const auto why = [](int code) { return std::error_code(code, std::generic_category()).message(); };

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {
    // Left by an earlier process of the same number that was killed while writing.
    ::unlink(temp.c_str());
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (fd < 0) return why(errno);
  int error = 0;
  for (std::size_t done = 0; done < text.size() && error == 0;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error == 0) return {};
  ::unlink(temp.c_str());
  return why(error);
}

}  // namespace lh
