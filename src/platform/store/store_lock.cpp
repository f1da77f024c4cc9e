// The store's lock file: opened without following links or waiting on what it finds, then flock()ed.
#include "platform/store/store_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace lh {
namespace {

std::string reason(int error) { return std::generic_category().message(error); }

int openLockFile(const std::filesystem::path& file) {
  // Non-blocking and without following a link, so a FIFO or a planted link never decides for us.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  // flock() needs no write access: a lock file of another account's still serves.
  if (fd < 0 && (errno == EACCES || errno == EPERM)) return open(file.c_str(), O_RDONLY | kFlags);
  return fd;
}

}  // namespace

StoreLock::StoreLock(const std::filesystem::path& store) : file_(store.string() + ".lock") {
  struct stat info {};
  // Something else at the path (a device, a FIFO) is not even opened.
  if (lstat(file_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    problem_ = "cannot lock " + file_.string() + ": not a regular file";
    return;
  }
  fd_ = openLockFile(file_);
  if (fd_ < 0) {
    problem_ = "cannot lock " + file_.string() + ": " + reason(errno);
    return;
  }
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem_ = "cannot lock " + file_.string() + ": not a regular file";
    return;
  }
  int result = 0;
  do {
    result = flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::HeldElsewhere;
  } else {
    problem_ = "cannot lock " + file_.string() + ": " + reason(errno);
  }
}

StoreLock::~StoreLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace lh
