// A tmpfs in a child's own user and mount namespaces.
#include "support/small_disk.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace lh::test {
namespace {

// The child's exit code when it could not make the file system; its reason comes through a pipe.
constexpr int kCannot = 77;

// Does not create the file, and counts a short write as failure: the kernel takes an id map in one
// write only.
bool writeFile(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// Empty when the mount is in place; else what failed.
std::string mountSmallDisk(const std::filesystem::path& folder) {
  // Both ids are read before unshare, because in the new user namespace they are unmapped until
  // the maps are written.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  // The new user namespace gives the right to mount without being root. The call needs a
  // single-threaded process, which a freshly forked child is.
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
    return std::string("cannot make user and mount namespaces: ") + std::strerror(errno);
  // Keep the caller's own ids, so the files it made stay its own.
  if (!writeFile("/proc/self/setgroups", "deny") ||
      !writeFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n") ||
      !writeFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n"))
    return std::string("cannot map the user into the namespace: ") + std::strerror(errno);
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("cannot make the mounts private: ") + std::strerror(errno);
  // The limit is 1 MiB, or 256 blocks of 4096 bytes, so fillDisk ends quickly. The mount hides
  // what `folder` held, for this child only.
  if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0700") != 0)
    return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
  return {};
}

}  // namespace

// Returns false with `whyNot` set only when `body` could not be run; a failing `body` still gives
// true and fails the test here. Since `body` runs in a forked child, what it changes in memory is
// lost to the caller.
bool inChildWithSmallDisk(const std::filesystem::path& folder, const std::function<void()>& body,
                          std::string& whyNot) {
  int reason[2];
  if (pipe2(reason, O_CLOEXEC) != 0) {
    whyNot = "no pipe";
    return false;
  }
  // Text still buffered at the fork would be printed by both processes.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(reason[0]);
    if (const std::string failed = mountSmallDisk(folder); !failed.empty()) {
      [[maybe_unused]] const ssize_t n = write(reason[1], failed.data(), failed.size());
      _exit(kCannot);
    }
    close(reason[1]);
    body();
    // _exit flushes no stdio buffers, so the failure messages must go out first. It also skips
    // exit handlers copied from the parent.
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  // While the parent held this end open, the read loop below would never see the end of the pipe.
  close(reason[1]);
  if (child < 0) {
    close(reason[0]);
    whyNot = "fork failed";
    return false;
  }
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = read(reason[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(n));
  close(reason[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Needs both the code and a message, so a `body` that itself exits with 77 counts as a failure.
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannot && !said.empty()) {
    whyNot = said;
    return false;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the part on the small disk failed (status " << status << "); its failures are printed above";
  return true;
}

void fillDisk(const std::filesystem::path& filler) {
  const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  const std::vector<char> block(4096, 'x');
  ssize_t n = 0;
  while ((n = write(fd, block.data(), block.size())) > 0) {
  }
  // Saved before close, which may overwrite errno.
  const int error = errno;
  close(fd);
  ASSERT_EQ(error, ENOSPC) << "filling stopped for another reason: " << std::strerror(error);
}

}  // namespace lh::test
