// What lies at the stored settings' path, found without blocking on it, writing it or trusting it.
#include "platform/store/store_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

namespace lh {
namespace {

std::string reason(int error) { return std::generic_category().message(error); }

std::string kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

bool permissionDenied(int error) { return error == EACCES || error == EPERM; }

// Asks for this process's effective rights, so a read-only folder binds us as it binds the player,
// and root is refused only where root is refused too (a read-only file system).
std::string cannotWrite(const std::filesystem::path& path, int mode) {
  if (faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0) return {};
  return reason(errno);
}

std::string whyNotWritable(const std::filesystem::path& file, bool exists) {
  if (exists) {
    if (std::string why = cannotWrite(file, W_OK); !why.empty()) return "the file cannot be written: " + why;
  }
  // SQLite writes its journal and lock files beside the database.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (std::string why = cannotWrite(folder, W_OK | X_OK); !why.empty())
    return "the folder " + folder.string() + " cannot be written: " + why;
  return {};
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool startsWithSqliteHeader(int fd) {
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  std::array<char, kMagic.size()> head{};
  std::size_t got = 0;
  while (got < head.size()) {
    const ssize_t n = pread(fd, head.data() + got, head.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return std::string_view(head.data(), got) == kMagic;
}

}  // namespace

StoreFile inspectStoreFile(const std::filesystem::path& file) {
  StoreFile found;
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) {
    const int error = errno;
    if (error == ENOENT) {
      found.state = StoreFile::State::Absent;
      found.notWritable = whyNotWritable(file, false);
    } else {
      found.state = permissionDenied(error) ? StoreFile::State::Unreadable : StoreFile::State::Unreachable;
      found.problem = reason(error);
    }
    return found;
  }
  if (!S_ISREG(info.st_mode)) {
    found.state = StoreFile::State::NotRegular;
    found.problem = kindOf(info.st_mode);
    return found;
  }
  // Non-blocking, in case a FIFO took the file's place since the look above.
  const Descriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    const int error = errno;
    found.state = permissionDenied(error) ? StoreFile::State::Unreadable : StoreFile::State::Unreachable;
    found.problem = reason(error);
    return found;
  }
  if (fstat(fd.get(), &info) != 0) {
    found.state = StoreFile::State::Unreachable;
    found.problem = reason(errno);
    return found;
  }
  if (!S_ISREG(info.st_mode)) {
    found.state = StoreFile::State::NotRegular;
    found.problem = kindOf(info.st_mode);
    return found;
  }
  found.state = StoreFile::State::Regular;
  found.size = static_cast<std::uintmax_t>(info.st_size);
  found.foreign = found.size > 0 && !startsWithSqliteHeader(fd.get());
  found.notWritable = whyNotWritable(file, true);
  return found;
}

}  // namespace lh
